#pragma once

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/contracts/IVTReader.h"
#include "foundation/text/VTDllString.h"
#include "foundation/text/VTString.h"

// The plug-in's two entry points, built into the test program so that its checked heap sees every allocation.

extern "C" IVTAudioInput* GetInputSource(IVTReaderFactory* factory);
extern "C" int GetFileInfo(IVTReaderFactory* factory, IVTAudioFileInfo** out);

/// A new file-information object, or null when the export gives none.
inline VTOwned<IVTAudioFileInfo> MakeFileInfo(IVTReaderFactory& factory) {
    IVTAudioFileInfo* info = nullptr;
    return VTOwned<IVTAudioFileInfo>(GetFileInfo(&factory, &info) ? info : nullptr);
}

/// A field's text, or "(none)" when the object gives none.
inline std::wstring FieldText(IVTAudioFileInfo& info, const wchar_t* name) {
    VTString text;
    VTDllString out(text);
    return info.GetField(name, &out) ? std::wstring(text.View()) : L"(none)";
}

inline std::wstring InformationText(IVTAudioFileInfo& info) {
    VTString text;
    VTDllString out(text);
    return info.GetInfoText(&out) ? std::wstring(text.View()) : L"(none)";
}

/// What the host asks of a file: its format, the fields with meanings of their own, and some plain tag fields.
inline constexpr const wchar_t* kHostFields[] = {
    L"Bitrate",     L"Duration",   L"Channels",     L"Sample Rate", L"Bit Depth",    L"Support Tag Writing",
    L"Compression", L"Name",       L"Artist",       L"Track #",     L"Total Tracks", L"Date",
    L"Waveform",    L"Peak Level", L"Album Artist", L"Disc #",      L"Genre",        L"Mood",
};

/// The input's answers to the codes that the host asks about a stream.
inline constexpr InputInfo kStreamInfo[] = {
    InputInfo::Bitrate,      InputInfo::DurationMs,    InputInfo::PositionMs,   InputInfo::SampleRate,
    InputInfo::Channels,     InputInfo::BitsPerSample, InputInfo::TotalSamples, InputInfo::Is32BitInteger,
    InputInfo::OutputFormat, InputInfo::HasKnownSize,
};
