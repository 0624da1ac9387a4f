#include "library/play_list_decoding.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <string_view>

#include "library/xml_sanitize.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) noexcept {
  return bytes.substr(0, prefix.size()) == prefix;
}

// UTF-16 and UTF-32, with a byte-order mark or without one (NUL bytes among
// the first four): the parser recognises these itself.
bool IsWideText(std::string_view bytes) noexcept {
  if (StartsWith(bytes, "\xFE\xFF") || StartsWith(bytes, "\xFF\xFE")) return true;
  return bytes.substr(0, 4).find('\0') != std::string_view::npos;
}

// Text after the last markup is not read at all (a file with something
// appended to it).
bool HasTextAfterLastTag(std::string_view bytes) noexcept {
  const std::size_t last = bytes.rfind('>');
  if (last == std::string_view::npos) return false;
  return bytes.find_first_not_of(" \t\r\n", last + 1) != std::string_view::npos;
}

// A control character other than tab, line feed and carriage return (XML
// forbids them all). Eight bytes at a time; the line ends and tabs of a
// written file send only their words to the closer look.
bool HasControlBytes(std::string_view bytes) noexcept {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  auto is_control = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != 0x9 && u != 0xA && u != 0xD;
  };
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof(word));
    // Some byte of the word is below 0x20 (or the word has high bytes).
    if (((word - kOnes * 0x20) & ~word & kHighBits) == 0) continue;
    for (std::size_t i = 0; i < sizeof(std::uint64_t); ++i) {
      if (is_control(bytes[at + i])) return true;
    }
  }
  for (; at < bytes.size(); ++at) {
    if (is_control(bytes[at])) return true;
  }
  return false;
}

// Eight bytes at a time: the whole file is looked at before it is parsed.
bool HasHighBytes(std::string_view bytes) noexcept {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t at = 0;
  std::uint64_t seen = 0;
  for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof(word));
    seen |= word;
  }
  for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
  return (seen & kHighBits) != 0;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The encoding the XML declaration at the start names, lower-cased; empty
// when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 1024);
  if (!StartsWith(head, "<?xml")) return {};
  const std::string_view declaration = head.substr(0, head.find("?>"));
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
       at = declaration.find("encoding", at + 1)) {
    std::size_t p = at + 8;
    while (p < declaration.size() && is_space(declaration[p])) ++p;
    if (p >= declaration.size() || declaration[p] != '=') continue;
    ++p;
    while (p < declaration.size() && is_space(declaration[p])) ++p;
    if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\'')) return {};
    const std::size_t close = declaration.find(declaration[p], p + 1);
    if (close == std::string_view::npos) return {};
    return LowerAscii(declaration.substr(p + 1, close - p - 1));
  }
  return {};
}

bool IsUtf8Name(const std::string& name) { return name.empty() || name == "utf-8" || name == "utf8"; }

bool IsLatin1Name(const std::string& name) {
  return name == "iso-8859-1" || name == "iso_8859-1" || name == "latin1" || name == "latin-1" ||
         name == "l1";
}

// The Windows code page for an encoding name of the IANA registry (and the
// common aliases files are written with); 0 when there is none.
UINT CodePageOf(const std::string& name) {
  static constexpr struct {
    std::string_view name;
    UINT code_page;
  } kNames[] = {
      {"gb2312", 936},       {"gbk", 936},          {"cp936", 936},        {"x-gbk", 936},
      {"euc-cn", 936},       {"gb18030", 54936},    {"big5", 950},         {"big5-hkscs", 950},
      {"cp950", 950},        {"shift_jis", 932},    {"shift-jis", 932},    {"sjis", 932},
      {"x-sjis", 932},       {"windows-31j", 932},  {"cp932", 932},        {"euc-jp", 20932},
      {"euc-kr", 949},       {"ks_c_5601-1987", 949}, {"cp949", 949},      {"koi8-r", 20866},
      {"koi8-u", 21866},     {"us-ascii", 20127},   {"ascii", 20127},      {"windows-874", 874},
  };
  for (const auto& entry : kNames) {
    if (entry.name == name) return entry.code_page;
  }
  auto number_after = [&](std::string_view prefix) -> unsigned long {
    if (!StartsWith(name, prefix) || name.size() == prefix.size()) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtoul(digits.c_str(), nullptr, 10);
  };
  for (std::string_view prefix : {"windows-", "cp"}) {
    const unsigned long n = number_after(prefix);
    if (n >= 1250 && n <= 1258) return static_cast<UINT>(n);
  }
  const unsigned long part = number_after("iso-8859-");
  if ((part >= 2 && part <= 9) || part == 13 || part == 15) return static_cast<UINT>(28590 + part);
  return 0;
}

// The bytes as wide text; false when one of them has no meaning in the code
// page (or the code page is not installed).
bool Decode(UINT code_page, std::string_view bytes, std::wstring* out) {
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  out->assign(static_cast<std::size_t>(length), L'\0');
  return ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, out->data(), length) ==
         length;
}

bool IsValidUtf8(std::string_view bytes) {
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                               nullptr, 0) > 0;
}

bool Parse(pugi::xml_document* document, const void* data, std::size_t size, unsigned options,
           pugi::xml_encoding encoding) {
  return document->load_buffer(data, size, options, encoding) && document->document_element();
}

}  // namespace

PlayListParse ParsePlayListBytes(const std::vector<char>& file, unsigned parse_options, const wchar_t* top,
                                 pugi::xml_document* document) {
  PlayListParse result;
  document->reset();
  if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX)) return result;
  std::string_view bytes(file.data(), file.size());
  bool parsed = false;
  const bool wide = IsWideText(bytes);
  // A reference to a character XML forbids is read as a cut (&#0;) or garbled
  // text, a raw zero byte ends the text early, and trailing text is dropped.
  const bool forbidden_reference = HasForbiddenCharacterReference(bytes, wide);
  // Plain text (ASCII without controls or forbidden references) can hold no
  // character XML forbids: the document's texts need no search for them.
  bool characters_checked = false;
  if (forbidden_reference ||
      (!wide && (bytes.find('\0') != std::string_view::npos || HasTextAfterLastTag(bytes)))) {
    result.lossless = false;
  }
  if (wide) {
    parsed = Parse(document, bytes.data(), bytes.size(), parse_options, pugi::encoding_auto);
  } else {
    // A UTF-8 byte-order mark wins over what the declaration says.
    const bool marked = StartsWith(bytes, "\xEF\xBB\xBF");
    if (marked) bytes.remove_prefix(3);
    const std::string declared = marked ? std::string("utf-8") : DeclaredEncoding(bytes);
    std::wstring wide;
    if (IsLatin1Name(declared)) {
      parsed = Parse(document, bytes.data(), bytes.size(), parse_options, pugi::encoding_latin1);
    } else if (!HasHighBytes(bytes)) {
      // Plain ASCII reads the same in every encoding a file is written in here.
      characters_checked = !forbidden_reference && !HasControlBytes(bytes);
      parsed = Parse(document, bytes.data(), bytes.size(), parse_options, pugi::encoding_utf8);
    } else if (IsUtf8Name(declared)) {
      result.lossless = IsValidUtf8(bytes);
      parsed = Parse(document, bytes.data(), bytes.size(), parse_options, pugi::encoding_utf8);
    } else if (const UINT code_page = CodePageOf(declared); code_page && Decode(code_page, bytes, &wide)) {
      parsed = Parse(document, wide.data(), wide.size() * sizeof(wchar_t), parse_options,
                     pugi::encoding_wchar);
    } else {
      // An encoding unknown here, or bytes that mean nothing in it: read what
      // can be read as UTF-8, and say that something was lost.
      result.lossless = false;
      parsed = Parse(document, bytes.data(), bytes.size(), parse_options, pugi::encoding_utf8);
    }
  }
  result.usable = parsed && NestingWithinBound(*document);
  if (result.usable && MakeWellFormed(*document, top, characters_checked)) result.lossless = false;
  return result;
}

bool NestingWithinBound(const pugi::xml_document& document) noexcept {
  const pugi::xml_node top = document.document_element();
  if (!top) return true;
  // An iterative walk: the depth must not decide how deep the stack goes.
  int depth = 1;
  pugi::xml_node node = top.first_child();
  while (node) {
    if (depth > kMaxNestingBelowTop && node.type() == pugi::node_element) return false;
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++depth;
      continue;
    }
    while (node != top && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node == top) break;
    node = node.next_sibling();
  }
  return true;
}
