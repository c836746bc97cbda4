#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varkelo {

// SHA-256 (FIPS 180-4) of `bytes`. Names derived from it must come out the
// same in processes with and without Qt, so the core has its own.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The digest in lower-case hexadecimal, 64 characters.
std::string sha256Hex(std::string_view bytes);

}  // namespace varkelo
