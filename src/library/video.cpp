#include "library/video.h"

#include <windows.h>
#include <shlwapi.h>

#include <array>
#include <cwchar>
#include <cwctype>
#include <mutex>

namespace {
constexpr std::wstring_view kLinkScheme = L"orvahd://";

void AppendTwoDigitRule(std::wstring& out, std::uint32_t value) {
  if (value < 10) out += L'0';
  out += std::to_wstring(value);
}

// Leading decimal digits of text, 0 when there are none.
int LeadingNumber(std::wstring_view text) {
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

// The last folder paths set: entries are filed folder by folder, so a short
// memory finds nearly every repeat.
std::shared_ptr<const std::wstring> SharedFolderPath(std::wstring path) {
  static std::mutex mutex;
  static std::array<std::shared_ptr<const std::wstring>, 8> recent;
  static std::size_t next = 0;
  std::lock_guard<std::mutex> hold(mutex);
  for (const auto& text : recent) {
    if (text && *text == path) return text;
  }
  path.shrink_to_fit();
  auto text = std::make_shared<const std::wstring>(std::move(path));
  recent[next] = text;
  next = (next + 1) % recent.size();
  return text;
}

std::uint32_t FileNameStart(const std::wstring& path) {
  if (path.empty()) return 0;
  return static_cast<std::uint32_t>(::PathFindFileNameW(path.c_str()) - path.c_str());
}
}  // namespace

void CVideo::SetText(std::wstring Texts::*field, std::wstring text) {
  if (!texts_) {
    if (text.empty()) return;
    texts_ = std::make_unique<Texts>();
  }
  (*texts_).*field = std::move(text);
}

void CVideo::SetName(std::wstring name) {
  const std::uint32_t at = FileNameStart(path_);
  if (std::wstring_view(path_).substr(at) == name) {
    name_at_ = at;
    if (texts_) {
      texts_->own_name = false;
      texts_->name = std::wstring();
      if (texts_->video_time.empty() && texts_->duration_text.empty() && texts_->extra_text1.empty() &&
          texts_->extra_text2.empty()) {
        texts_.reset();
      }
    }
    return;
  }
  if (!texts_) texts_ = std::make_unique<Texts>();
  texts_->own_name = true;
  texts_->name = std::move(name);
}

void CVideo::SetPath(std::wstring path) {
  std::wstring name(NameRef());
  path_ = std::move(path);
  path_.shrink_to_fit();
  name_at_ = 0;
  SetName(std::move(name));
}

void CVideo::SetFolderPath(std::wstring path) {
  if (path.empty()) {
    folder_path_.reset();
  } else if (!folder_path_ || *folder_path_ != path) {
    folder_path_ = SharedFolderPath(std::move(path));
  }
}

const std::wstring& CVideo::FolderPathRef() const noexcept {
  static const std::wstring empty;
  return folder_path_ ? *folder_path_ : empty;
}

std::wstring CVideo::GetPlayPositionText() {
  return play_position_ != 0 ? FormatDuration(static_cast<std::uint32_t>(play_position_))
                             : std::wstring();
}

bool CVideo::IsLink() {
  return !path_.empty() && path_.compare(0, kLinkScheme.size(), kLinkScheme) == 0;
}

std::wstring FormatDuration(std::uint32_t seconds) {
  std::wstring out;
  AppendTwoDigitRule(out, seconds / 3600);
  out += L':';
  AppendTwoDigitRule(out, (seconds % 3600) / 60);
  out += L':';
  AppendTwoDigitRule(out, seconds % 60);
  return out;
}

std::wstring MakeVideoTime(const std::wstring& t) {
  const std::wstring_view text(t);
  const int hours = LeadingNumber(text.substr(0, 2));
  if (hours != 0) {
    const int minutes = text.size() > 3 ? LeadingNumber(text.substr(3, 2)) : 0;
    const std::wstring_view secs = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    std::wstring out = std::to_wstring(hours * 60 + minutes);
    out += L" : ";
    out.append(secs);
    return out;
  }
  std::wstring out;
  if (text.size() > 3) {
    for (wchar_t c : text.substr(3)) {
      if (c == L':') {
        out += L" : ";
      } else {
        out += c;
      }
    }
  }
  return out;
}
