// The simulated dial-up network on any phonebook and state files: listing, dialing and
// hanging up never crash or overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/memory_file_system.h"
#include "platform/sim/sim_dial_up_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarivo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first zero byte divides the input into phonebook and state file. Without one, `half` is
  // npos: all bytes become the phonebook and no state file exists.
  const size_t half = bytes.find('\0');
  MemoryFileSystem files;
  files.files["/n/simnet-phonebook.ini"] = bytes.substr(0, half);
  if (half != std::string::npos)
    files.files["/n/simnet-state.ini"] = bytes.substr(half + 1);
  // The first byte also sets the clock, at most to 255'000'000'000'000, which int64_t holds; empty
  // input has no byte to read.
  int64_t now = size > 0 ? static_cast<int64_t>(data[0]) * 1'000'000'000'000LL : 0;
  SimDialUpNetwork network(files, "/n/", [&now] { return now; });
  const auto entries = network.PhonebookEntries();
  for (const auto& connection : network.ActiveConnections())
    (void)network.ErrorText(connection.error);
  if (entries && !entries->empty()) {
    network.Dial(entries->front(), "", "geheim");
    // The network reads `now` by reference, so the next listing sees the dialed connection 5000
    // later.
    now += 5000;
    for (const auto& connection : network.ActiveConnections())
      network.HangUp(connection.handle);
  }
  return 0;
}
