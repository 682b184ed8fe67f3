#include "foundation/contracts/IVTImageAppDLL.h"
#include "standins/image/Canvas.h"
#include "standins/image/FontFactory.h"

namespace {

/// Has nothing to start or stop: the fonts that the module keeps go when it is unloaded.
class ImageModule final : public IVTImageAppDLL {
public:
    void Initialize(bool) override {}
    void Uninitialize(bool) override {}
    IVTCanvas* CreateCanvas() override { return new Canvas; }
    IVTFontFactory* GetFontFactory() override { return &FontFactory(); }
};

constinit ImageModule g_module;

}  // namespace

extern "C" __declspec(dllexport) IVTImageAppDLL* GetVTImageAppDLL() {
    return &g_module;
}
