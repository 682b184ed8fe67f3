#include "foundation/files/ApplicationFolders.h"

#include "foundation/Win32.h"

#include <string_view>
#include <vector>

#include "foundation/contracts/IVTLanguage.h"
#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/files/Paths.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/system/VTProcessInfo.h"
#include "foundation/system/VTSettings.h"
#include "foundation/text/Bstr.h"
#include "foundation/text/FormatString.h"

namespace {

constexpr wchar_t kTempLocationSetting[] = L"File Location - Temp Location";
constexpr std::wstring_view kImagePrefix = L"image:";
constexpr const wchar_t* kImageExtensions[] = {L".png", L".jpg", L".gif", L".bmp", L".tif"};
constexpr wchar_t kFallbackLanguage[] = L"English";

VTString WithFolder(VTString folder, const VTString& name) {
    folder.AppendFolder(name);
    return folder;
}

VTString LanguageName(bool create) {
    IVTLanguage* language = ToolsService(&IVTTools::GetLanguage, create);
    return language ? language->GetLanguageName() : nullptr;
}

/// The user's setting as a folder that exists; empty when there is none.
VTString ConfiguredTempFolder() {
    VTSettings settings(L"Properties");
    VTString folder = settings.GetString(kTempLocationSetting);
    if (folder.IsEmpty() || folder.View().starts_with(L'/')) return {};

    folder.AppendFolder(L"Vantrel");
    if (VTFileSystem::MakeDirectoryTree(folder)) return folder;
    if (IVTSettingsSection* section = settings.GetSection()) section->DeleteValue(kTempLocationSetting);
    return {};
}

/// The custom or default web pages in the user's language, or in English when there are none in that.
VTString WebpageFolder(const VTString& data, const wchar_t* kindFolder, const VTString& language) {
    const VTString pages = WithFolder(data, kindFolder);
    const VTString inLanguage = WithFolder(pages, language);
    return DirectoryExists(inLanguage) ? inLanguage : WithFolder(pages, kFallbackLanguage);
}

std::vector<VTString> ArtFolders(ArtKind kind) {
    const VTString data = GetDataFolder();
    switch (kind) {
        case ArtKind::Art: return {WithFolder(data, L"Custom Art"), WithFolder(data, L"Default Art")};
        case ArtKind::CustomWebpages: return {WebpageFolder(data, L"Custom Webpages", LanguageName(/*create=*/true))};
        case ArtKind::DefaultWebpages: return {WebpageFolder(data, L"Default Webpages", LanguageName(/*create=*/true))};
    }
    return {};
}

std::vector<VTString> Candidates(const VTString& folder, const VTString& name, bool isImage) {
    if (!isImage) return {folder + name};
    const VTString language = LanguageName(/*create=*/false);
    std::vector<VTString> candidates;
    for (const wchar_t* extension : kImageExtensions) {
        if (!language.IsEmpty()) candidates.push_back(folder + name + L" - " + language + extension);
        candidates.push_back(folder + name + extension);
    }
    return candidates;
}

}  // namespace

VTString GetGenericFolder() {
    VTString folder;
    IVTTools* tools = CurrentTools();
    if (IVTProductInfo* productInfo = tools ? tools->GetProductInfo(/*create=*/false) : nullptr) {
        Bstr text;
        productInfo->GetGenericFolder(text.Receive());
        folder = text.ToString();
    }
    if (folder.IsEmpty()) {
        folder = VTProcessInfo::GetInstance().GetApplicationDataFolder();
        NormalizeFolder(folder);
        folder.AppendFolder(L"Vantrel");
        folder.AppendFolder(L"Generic");
    }
    NormalizeFolder(folder);
    return folder;
}

VTString GetTempFolder() {
    VTString folder = ConfiguredTempFolder();
    if (folder.IsEmpty()) {
        folder = WithFolder(GetGenericFolder(), L"Temp");
        VTFileSystem::MakeDirectoryTree(folder);
    }
    NormalizeFolder(folder);
    return folder;
}

VTString GetDataFolder() {
    const VTProcessInfo& process = VTProcessInfo::GetInstance();
    VTString base = process.GetDataBaseFolder();
    if (base.IsEmpty()) base = process.GetInstallFolder();
    NormalizeFolder(base);
    return WithFolder(base, L"Data");
}

VTString FindArtFile(const VTString& name, ArtKind kind) {
    VTString base = name;
    const bool isImage = base.View().starts_with(kImagePrefix);
    if (isImage) base.TrimCount(static_cast<int>(kImagePrefix.size()), 0);

    for (const VTString& folder : ArtFolders(kind)) {
        for (const VTString& candidate : Candidates(folder, base, isImage)) {
            if (FileExists(candidate.GetText(), /*useService=*/true)) return candidate;
        }
    }
    return {};
}

VTString MakeTempFileName(const VTString& prefix, const VTString& extension, const VTString& folder) {
    VTString name = folder.IsEmpty() ? GetTempFolder() : folder;
    EnsureTrailingBackslash(name);
    AppendFormat(name, L"%s - %d", prefix, static_cast<int32_t>(GetCurrentThreadId()));
    if (!extension.IsEmpty()) name += L"." + extension;
    while (FileExists(name.GetText(), /*useService=*/true)) IncrementFileNameNumber(name);
    return name;
}
