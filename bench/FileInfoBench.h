#pragma once

#include <string>

class IVTAudioFileInfo;
class IVTReaderFactory;

using GetFileInfoFunction = int(IVTReaderFactory* factory, IVTAudioFileInfo** out);

/// Prints the ratios for the tagged inputs of `inputFolder`; false when one is above 1.5.
bool BenchFileInfo(GetFileInfoFunction* getFileInfo, const std::wstring& inputFolder);
