#include "platform/cups_library.h"

#include <dlfcn.h>

namespace vormik {
namespace {

// The soname of libcups 2; the program is built against its headers.
constexpr const char* kLibraryName = "libcups.so.2";

template <typename Function>
bool take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const CupsLibrary* load() {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CupsLibrary cups;
  const bool complete = take(library, "cupsServer", cups.cupsServer) && take(library, "ippPort", cups.ippPort) &&
                        take(library, "cupsEncryption", cups.cupsEncryption) &&
                        take(library, "httpConnect2", cups.httpConnect2) &&
                        take(library, "httpSetTimeout", cups.httpSetTimeout) &&
                        take(library, "httpGetFd", cups.httpGetFd) && take(library, "httpClose", cups.httpClose) &&
                        take(library, "httpFlushWrite", cups.httpFlushWrite) &&
                        take(library, "cupsGetOption", cups.cupsGetOption) &&
                        take(library, "cupsGetNamedDest", cups.cupsGetNamedDest) &&
                        take(library, "cupsFreeDests", cups.cupsFreeDests) &&
                        take(library, "cupsCreateJob", cups.cupsCreateJob) &&
                        take(library, "cupsStartDocument", cups.cupsStartDocument) &&
                        take(library, "cupsWriteRequestData", cups.cupsWriteRequestData) &&
                        take(library, "cupsFinishDocument", cups.cupsFinishDocument) &&
                        take(library, "cupsCancelJob2", cups.cupsCancelJob2);
  if (!complete) {
    dlclose(library);
    return nullptr;
  }
  return &cups;  // the library stays loaded for the rest of the run
}

}  // namespace

const CupsLibrary* cups_library() {
  static const CupsLibrary* const library = load();
  return library;
}

}  // namespace vormik
