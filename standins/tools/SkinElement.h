#pragma once

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTCanvas.h"
#include "foundation/contracts/IVTSkin.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "standins/tools/SkinArt.h"

struct SkinElementDescription {
    const wchar_t* name;
    SIZE designSize;
    int frames;
    bool hasTransparency;
    void (*paint)(const SkinSheet& sheet, int frame);
};

/// Paints a frame into its image at the size that is asked for, and draws that image onto the target.
class SkinElement final : public IVTSkinElement {
public:
    SkinElement(const SkinElementDescription& description, IVTDpiScaler& scaler)
        : m_description(description), m_scaler(scaler) {}

    const wchar_t* Name() const { return m_description.name; }
    void SetImage(VTOwned<IVTCanvas> image) { m_image = std::move(image); }

    bool IsValid() override { return m_image != nullptr; }
    bool HasTransparency() override { return m_description.hasTransparency; }
    bool Render(IVTCanvas* target, const RECT& area, int frame) override;
    SIZE* GetSize(SIZE* out) override;
    int GetFrameCount() override { return m_description.frames; }
    IVTCanvas* GetImage() override { return m_image.get(); }

private:
    const SkinElementDescription& m_description;
    IVTDpiScaler& m_scaler;
    VTCriticalSection m_imageLock;
    VTOwned<IVTCanvas> m_image;
};
