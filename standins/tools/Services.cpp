#include "standins/tools/Services.h"

namespace {

constinit SRWLOCK g_listLock = SRWLOCK_INIT;
constinit LiveService* g_newest = nullptr;

LiveService* TakeNewest() {
    const VTExclusiveLock lock(g_listLock);
    LiveService* service = g_newest;
    if (service) g_newest = service->older;
    return service;
}

}  // namespace

void NoteLiveService(LiveService& service) {
    const VTExclusiveLock lock(g_listLock);
    service.older = g_newest;
    g_newest = &service;
}

void DestroyServices() {
    while (const LiveService* service = TakeNewest()) service->destroy();
}
