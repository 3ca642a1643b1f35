#pragma once
// How long a test waits for something a machine may be slow to bring (a
// decoder, a window, a timer's tick, a process): long enough for a machine
// with every core busy. Each wait ends as soon as its condition holds, so
// the bound costs nothing on an idle one.
namespace bw::test {

inline constexpr int kLoadedMachineMs = 120000;

}  // namespace bw::test
