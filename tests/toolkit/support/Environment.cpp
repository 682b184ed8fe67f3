#include <gtest/gtest.h>

#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/VTWndSystemState.h"
#include "toolkit/core/WndServices.h"

namespace {

/// Makes what lives for the whole program before the first test counts its allocations.
class WindowEnvironment : public testing::Environment {
public:
    void SetUp() override {
        VTWndSystemState::Get();
        GetDefaultButtonHeight();
        FocusManager();
        MessageService();
        WindowRegistry();
    }
};

[[maybe_unused]] testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace
