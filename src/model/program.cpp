/*
 * Builds the program and installs the audio windows' load side effects.
 */
#include "program.h"

#include "player.h"

namespace bw {

Program::Program(Ports ports) : ports(std::move(ports)) { installAudioWindows(*this); }

}  // namespace bw
