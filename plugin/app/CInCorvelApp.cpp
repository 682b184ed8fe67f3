/*
 * Builds the character tables first, then lets the start depend on the tools module if one is
 * used; on exit, modules go before the base class finishes.
 */
#include "plugin/app/CInCorvelApp.h"

#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/VTStringGlobals.h"

bool CInCorvelApp::InitInstance() {
    GetStringManager().BuildCharTables(/*setLocale=*/true);
    return !UsesToolsModule() || LoadToolsModule();
}

bool CInCorvelApp::ExitInstance() {
    VTModuleLoader::GetInstance().UnloadAll(/*moduleExit=*/true);
    return VTDllApp::ExitInstance();
}

bool CInCorvelApp::LoadToolsModule() {
    return LoadProductInformation(L"");
}
