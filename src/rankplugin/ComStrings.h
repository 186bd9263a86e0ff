#pragma once
// BSTR, the length-prefixed UTF-16 string of automation interfaces. Inline,
// so that a host and the plug-in allocate and free through the same heap:
// a 32-bit byte count, the characters, a terminating zero.
#include "rankplugin/ComTypes.h"

#include <cstdlib>
#include <cstring>

inline BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
    if (length > (0x7FFFFFFFu - sizeof(std::uint32_t)) / sizeof(OLECHAR) - 1) return nullptr;
    const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    const std::uint32_t prefix = std::uint32_t(bytes);
    std::memcpy(block, &prefix, sizeof prefix);
    BSTR string = reinterpret_cast<BSTR>(block + sizeof prefix);
    if (text) std::memcpy(string, text, bytes);
    else std::memset(string, 0, bytes);
    string[length] = 0;
    return string;
}

inline BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    std::uint32_t length = 0;
    while (text[length] != 0) ++length;
    return SysAllocStringLen(text, length);
}

inline std::uint32_t SysStringLen(BSTR string) {
    if (!string) return 0;
    std::uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(string) - sizeof bytes, sizeof bytes);
    return bytes / sizeof(OLECHAR);
}

inline void SysFreeString(BSTR string) {
    if (string) std::free(reinterpret_cast<unsigned char*>(string) - sizeof(std::uint32_t));
}
