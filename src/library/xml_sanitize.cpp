#include "library/xml_sanitize.h"

#include <array>
#include <cwctype>
#include <set>
#include <vector>

namespace {

bool IsHighSurrogate(wchar_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls visit(code point, units) for each code point of the UTF-16 text; an
// unpaired surrogate comes as itself (never an XML character). visit returns
// false to stop.
template <class Visit>
void ForEachCodePoint(std::wstring_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size();) {
    const wchar_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      if (!visit(cp, std::size_t{2})) return;
      i += 2;
    } else {
      if (!visit(static_cast<char32_t>(c), std::size_t{1})) return;
      ++i;
    }
  }
}

bool IsNameStartChar(char32_t c) noexcept {
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) noexcept {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

class Mender {
 public:
  // With characters_checked the texts are known to hold no forbidden
  // character, and are not looked at for them.
  explicit Mender(bool characters_checked) noexcept : characters_checked_(characters_checked) {}
  bool changed() const noexcept { return changed_; }

  // The node's value with forbidden characters dropped.
  void MendValue(pugi::xml_node node) {
    const wchar_t* value = node.value();
    if (!characters_checked_ && HasNonXmlCharacters(value)) {
      node.set_value(XmlCharactersOnly(value).c_str());
      changed_ = true;
    }
  }

  // A comment may not hold "--" nor end with "-".
  void MendComment(pugi::xml_node node) {
    std::wstring text = XmlCharactersOnly(node.value());
    for (std::size_t at = text.find(L"--"); at != std::wstring::npos; at = text.find(L"--", at)) {
      text.insert(at + 1, 1, L' ');
    }
    if (!text.empty() && text.back() == L'-') text += L' ';
    if (text != node.value()) {
      node.set_value(text.c_str());
      changed_ = true;
    }
  }

  // Attributes: a forbidden name goes, a repeated name goes (the first
  // stays), values lose forbidden characters.
  void MendAttributes(pugi::xml_node element) {
    // Elements carry a handful of attributes: the names are compared in
    // place, and only a long run of them is looked up in a set.
    constexpr std::size_t kInPlace = 16;
    std::array<std::wstring_view, kInPlace> kept;
    std::size_t count = 0;
    std::set<std::wstring_view> many;
    auto seen_before = [&](std::wstring_view name) {
      if (count < kInPlace) {
        for (std::size_t i = 0; i < count; ++i) {
          if (kept[i] == name) return true;
        }
        kept[count++] = name;
        if (count == kInPlace) many.insert(kept.begin(), kept.end());
        return false;
      }
      return !many.insert(name).second;
    };
    for (pugi::xml_attribute attr = element.first_attribute(); attr;) {
      const pugi::xml_attribute next = attr.next_attribute();
      const std::wstring_view name = attr.name();
      // Only names of attributes that stay are remembered.
      if (!IsXmlName(name) || seen_before(name)) {
        element.remove_attribute(attr);
        changed_ = true;
      } else if (!characters_checked_ && HasNonXmlCharacters(attr.value())) {
        attr.set_value(XmlCharactersOnly(attr.value()).c_str());
        changed_ = true;
      }
      attr = next;
    }
  }

  // Everything below an element (nesting is bounded before this runs).
  void MendChildren(pugi::xml_node parent) {
    for (pugi::xml_node node = parent.first_child(); node;) {
      const pugi::xml_node next = node.next_sibling();
      switch (node.type()) {
        case pugi::node_element:
          if (!IsXmlName(node.name())) {
            Remove(parent, node);
          } else {
            MendAttributes(node);
            MendChildren(node);
          }
          break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
          MendValue(node);
          break;
        case pugi::node_comment:
          MendComment(node);
          break;
        case pugi::node_pi:
          if (IsAllowedInstruction(node)) {
            MendInstruction(node);
          } else {
            Remove(parent, node);
          }
          break;
        default:  // a declaration or document type below the top
          Remove(parent, node);
          break;
      }
      node = next;
    }
  }

  void Remove(pugi::xml_node parent, pugi::xml_node node) {
    parent.remove_child(node);
    changed_ = true;
  }

  static bool IsAllowedInstruction(pugi::xml_node node) {
    const std::wstring_view target = node.name();
    if (!IsXmlName(target)) return false;
    // Targets "xml" in any letter case are reserved.
    return !(target.size() == 3 && std::towlower(target[0]) == L'x' && std::towlower(target[1]) == L'm' &&
             std::towlower(target[2]) == L'l');
  }

  void MendInstruction(pugi::xml_node node) {
    std::wstring text = XmlCharactersOnly(node.value());
    for (std::size_t at = text.find(L"?>"); at != std::wstring::npos; at = text.find(L"?>", at)) {
      text.insert(at + 1, 1, L' ');
    }
    if (text != node.value()) {
      node.set_value(text.c_str());
      changed_ = true;
    }
  }

 private:
  bool characters_checked_;
  bool changed_ = false;
};

}  // namespace

bool HasNonXmlCharacters(std::wstring_view text) noexcept {
  // Nearly every text of a play list is plain: one quick look at each unit
  // settles it, and only text with controls or surrogates is walked by code point.
  bool plain = true;
  for (const wchar_t c : text) plain &= (c >= 0x20 && c < 0xD800) || c == 0x9 || c == 0xA || c == 0xD;
  if (plain) return false;
  bool found = false;
  ForEachCodePoint(text, [&](char32_t c, std::size_t) {
    found = !IsXmlChar(c);
    return !found;
  });
  return found;
}

std::wstring XmlCharactersOnly(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t at = 0;
  ForEachCodePoint(text, [&](char32_t c, std::size_t units) {
    if (IsXmlChar(c)) out.append(text.substr(at, units));
    at += units;
    return true;
  });
  return out;
}

namespace {
constexpr bool IsAsciiNameChar(wchar_t c) noexcept {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
         c == L':' || c == L'-' || c == L'.';
}
}  // namespace

bool IsXmlName(std::wstring_view name) noexcept {
  if (name.empty()) return false;
  // The names a play list uses are ASCII: checked without decoding.
  bool ascii = true;
  for (const wchar_t c : name) ascii &= IsAsciiNameChar(c);
  if (ascii) return IsNameStartChar(name.front());
  bool first = true;
  bool valid = true;
  ForEachCodePoint(name, [&](char32_t c, std::size_t) {
    valid = first ? IsNameStartChar(c) : IsNameChar(c);
    first = false;
    return valid;
  });
  return valid;
}

bool HasForbiddenCharacterReference(std::string_view bytes, bool wide) noexcept {
  std::string narrow;
  if (wide) {
    narrow.reserve(bytes.size() / 2);
    for (char c : bytes) {
      if (c != '\0') narrow += c;
    }
    bytes = narrow;
  }
  for (std::size_t at = bytes.find("&#"); at != std::string_view::npos; at = bytes.find("&#", at + 2)) {
    std::size_t p = at + 2;
    const bool hex = p < bytes.size() && bytes[p] == 'x';
    if (hex) ++p;
    const std::size_t digits_start = p;
    char32_t value = 0;
    bool too_large = false;
    for (; p < bytes.size(); ++p) {
      const char c = bytes[p];
      int digit = -1;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (hex && c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (hex && c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      }
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      if (value > 0x10FFFF) {
        too_large = true;
        value = 0x110000;  // stays out of range however many digits follow
      }
    }
    // Only a complete reference is decoded by the reader; anything else stays text.
    if (p == digits_start || p >= bytes.size() || bytes[p] != ';') continue;
    if (too_large || !IsXmlChar(value)) return true;
  }
  return false;
}

bool MakeWellFormed(pugi::xml_document& document, const wchar_t* top, bool characters_checked) {
  pugi::xml_node kept = top ? document.child(top) : pugi::xml_node();
  if (!kept) kept = document.document_element();
  Mender mender(characters_checked);
  bool changed = false;
  bool seen_doctype = false;
  bool before_top = true;
  for (pugi::xml_node node = document.first_child(); node;) {
    const pugi::xml_node next = node.next_sibling();
    bool keep = true;
    switch (node.type()) {
      case pugi::node_element:
        keep = node == kept;
        if (keep) before_top = false;
        break;
      case pugi::node_declaration:
        // The writer writes its own; dropping the file's costs nothing.
        document.remove_child(node);
        node = next;
        continue;
      case pugi::node_doctype:
        // Only a plain name is kept: anything more would need a DTD reader
        // to check, and may name outside resources other readers fetch.
        keep = before_top && !seen_doctype && IsXmlName(node.value());
        seen_doctype = true;
        break;
      case pugi::node_comment:
        mender.MendComment(node);
        break;
      case pugi::node_pi:
        keep = Mender::IsAllowedInstruction(node);
        if (keep) mender.MendInstruction(node);
        break;
      default:  // text outside the top element
        keep = false;
        break;
    }
    if (!keep) {
      document.remove_child(node);
      changed = true;
    }
    node = next;
  }
  if (kept && !IsXmlName(kept.name())) {
    document.remove_child(kept);
    return true;
  }
  if (kept) {
    mender.MendAttributes(kept);
    mender.MendChildren(kept);
  }
  return changed || mender.changed();
}
