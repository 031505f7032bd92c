// SPDX-License-Identifier: MIT
#include "record/ShiftJisText.h"

#include <iconv.h>

#include <cerrno>

std::optional<std::string> ShiftJisAsUtf8(const std::string& text) {
  // glibc's converter: no table of our own, and a strict one (no //IGNORE,
  // no //TRANSLIT), so a byte that is no Shift-JIS character fails the whole
  // text instead of being dropped.
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[4096];
  bool ok = true;
  while (inLeft > 0) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &inLeft, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;  // EILSEQ: no such character; EINVAL: cut in a character
      break;
    }
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return out;
}
