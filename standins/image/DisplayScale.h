#pragma once

/// The DPI scale of the tools module, or 1 when that is not loaded.
double DisplayScale();
