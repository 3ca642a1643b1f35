#pragma once
// What the clean-up's procedures call outside the program's model: the file
// copy. The program sets it at start; tests set their own.
#include "cleanup/copier.h"

namespace bw::cleanup {

struct Services {
  FileCopier* copier = nullptr;
};

// The services of the running program.
Services& services();

}  // namespace bw::cleanup
