#pragma once

/// How the fake sibling module answers. Each test starts from the defaults.
struct FakeSiblingBehaviour {
    bool toolsGetterGivesNull = false;
    bool imageGetterGivesNull = false;
};
