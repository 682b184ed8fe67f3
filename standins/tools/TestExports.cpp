// What tests need to see and set, and the contracts have no operation for.

#include "standins/tools/Services.h"
#include "standins/tools/WindowServices.h"

extern "C" __declspec(dllexport) int CountRegisteredWindows() {
    return Service<WindowServices>(/*create=*/true)->GetWindowRegistry(/*create=*/true)->GetCount();
}

extern "C" __declspec(dllexport) double ExchangeDpiScale(double scale) {
    return Service<WindowServices>(/*create=*/true)->GetDpiScaler(/*create=*/true)->ExchangeScale(scale);
}
