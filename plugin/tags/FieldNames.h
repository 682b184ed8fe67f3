#pragma once

/// Whether the host keeps several values in the field, separated by ";". Letter case does not matter; a null or empty
/// name is no list.
bool IsListField(const wchar_t* name);
