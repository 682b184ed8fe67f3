#pragma once

#include <cstdint>
#include <utility>

#include "foundation/text/VTString.h"
#include "foundation/xml/VTPropertyMap.h"

/// A local path, a network path or a URL, with further facts about the file. The two travel as one text: in the XMLFN
/// form, a small XML document, or as "song.wv;2", where "2" is the property "PostExtensionData".
struct VTFileName {
    VTFileName() = default;

    /// Takes the text as the name as it stands; `Parse` separates the properties from it.
    explicit VTFileName(const wchar_t* text) : name(text) {}
    explicit VTFileName(VTString text) : name(std::move(text)) {}

    /// Construction and `Parse` in one step, for a text that comes from outside.
    static VTFileName Parsed(const wchar_t* text);

    /// Moves the properties that `name` carries to `properties`. An XMLFN text that cannot be read leaves no name.
    void Parse(bool clearProperties);

    /// The XMLFN form, or the bare name when there are no properties.
    VTString GetXMLFN() const;

    /// The "FileType" property, or else the extension.
    VTString GetFileType() const;

    /// "C:", "\\server" or "http://".
    VTString GetDrive() const;

    /// The drive followed by the directory.
    VTString GetFolder() const;

    /// The name without its folder and extension.
    VTString GetBaseName() const;

    /// The name as Windows' file functions take it: a "file://" URL and the install-drive token resolved, backslashes
    /// throughout, and a path that is too long for them in `ExtendedLengthPath` form.
    VTString GetLocalPath() const;

    /// Whether the name is that of a file, not a folder. With `useService` the tools module answers, if it can.
    bool Exists(bool useService) const;

    /// The size in bytes, or -1 when it cannot be had. A URL's server is asked only with `allowNetwork`.
    int64_t GetFileSize(bool allowNetwork) const;

    VTString name;
    VTPropertyMap properties;

    /// Whether `SplitPath` gives a local name's extension in lower case.
    bool lowerCaseExtension = true;
};

/// Whether the text begins like a file name in the XMLFN form. False for null.
bool IsXMLFN(const wchar_t* text);

/// A path of MAX_PATH units or more in the form that lifts the limit: "\\?\" and the absolute path, or "\\?\UNC\"
/// and the server's name. Shorter paths and those that carry the prefix already stay as they are.
VTString ExtendedLengthPath(const VTString& path);
