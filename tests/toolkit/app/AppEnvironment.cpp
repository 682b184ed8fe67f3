#include <gtest/gtest.h>

#include <memory>

#include "foundation/system/VTApp.h"

namespace {

/// The program's application object, started as a library's is: window classes are registered for its module.
class AppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        g_app = std::make_unique<VTDllApp>();
        g_app->DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr);
    }
    void TearDown() override {
        g_app->DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
        g_app.reset();
    }

private:
    static inline std::unique_ptr<VTDllApp> g_app;
};

[[maybe_unused]] testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
