#pragma once

#include "foundation/contracts/IVTSiblingModule.h"

class IVTCanvas;
class IVTFontFactory;

/// The player's image module, as its export `GetVTImageAppDLL` hands it out.
class IVTImageAppDLL : public IVTSiblingModule {
public:
    /// A canvas that the caller owns, or null.
    virtual IVTCanvas* CreateCanvas() = 0;
    /// The module keeps owning the factory.
    virtual IVTFontFactory* GetFontFactory() = 0;

protected:
    ~IVTImageAppDLL() = default;
};
