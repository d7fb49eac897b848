/*
 * Defines the out-of-line virtual destructor of the abstract ProfileFile interface.
 */
#include "core/settings/profile_file.h"

namespace vorna {

ProfileFile::~ProfileFile() = default;

}  // namespace vorna
