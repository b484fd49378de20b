#include "resources/Resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE declares the generated function, so it must be used from the global namespace.
static void RegisterSabrelResources() {
    Q_INIT_RESOURCE(sabrel);
}

void InitSabrelResources() {
    static std::once_flag once;
    std::call_once(once, RegisterSabrelResources);
}
