/*
 * Keeps one process-wide set of service pointers, built on first use.
 */
#include "platform/Services.h"

namespace Vostrel {

Services& Services::Get() {
    static Services services;
    return services;
}

}  // namespace Vostrel
