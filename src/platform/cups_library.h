// The libcups calls the printer makes, taken from the library when it is first
// needed: a run that never prints never maps libcups and the libraries it
// brings in.
#pragma once
#include <cups/cups.h>

namespace vormik {

struct CupsLibrary {
  decltype(&::cupsServer) cupsServer;
  decltype(&::ippPort) ippPort;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpSetTimeout) httpSetTimeout;
  decltype(&::httpGetFd) httpGetFd;
  decltype(&::httpClose) httpClose;
  decltype(&::httpFlushWrite) httpFlushWrite;
  decltype(&::cupsGetOption) cupsGetOption;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
};

// The library, loaded on the first call (from any thread); null when it is not
// installed or lacks one of the calls, and then on every later call too.
const CupsLibrary* cups_library();

}  // namespace vormik
