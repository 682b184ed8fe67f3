#pragma once

/// The first two slots of the interfaces of the image, player and television modules.
class IVTSiblingModule {
public:
    virtual void Initialize(bool flag) = 0;
    /// The last call before the module is freed.
    virtual void Uninitialize(bool flag) = 0;

protected:
    ~IVTSiblingModule() = default;
};
