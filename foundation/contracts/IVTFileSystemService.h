#pragma once

class IVTFileSystemService {
public:
    /// Whether folders may be created under the path.
    virtual bool CheckPath(const wchar_t* path, int reserved = 0) = 0;
    /// True for an existing file as well as for an existing folder.
    virtual bool DirectoryExists(const wchar_t* path, int reserved = 0) = 0;
    virtual bool FileExists(const wchar_t* path, int reserved = 0) = 0;

protected:
    ~IVTFileSystemService() = default;
};
