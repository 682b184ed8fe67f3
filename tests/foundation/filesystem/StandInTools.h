#pragma once

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleLoader.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"

/// The stand-in tools module's services object, loaded on first use. Ask for it before a fake takes its place.
inline IVTTools& StandInTools() {
    static IVTTools* const tools = GetTools(/*load=*/true);
    return *tools;
}

/// Holds the stand-in's file system service, which has to be had before the fake replaces the module.
struct StandInFileSystem {
    IVTFileSystemService* service = StandInTools().GetFileSystemService(/*create=*/true);
};

/// The stand-in's file system with a logger that records, and no other service.
struct LoggingTools : StandInFileSystem, FakeTools {
    LoggingTools() {
        fileSystem = service;
        logger = &log;
    }

    FakeLogger log;
};
