#include "player/player_video_record.h"

namespace player {
PlayItem PlayItem::CopyOf(const PlayRecord& record) {
  PlayItem item;
  item.kind = record.kind;
  for (int i = 0; i < kTextCount; ++i) {
    // Copied through pointer and length: the caller's buffers stay the caller's.
    item.texts[i].assign(record.texts[i].data(), record.texts[i].size());
  }
  return item;
}

PlayerVideoRecord* PlayerVideoRecord::Create(const PlayItem& item, const PlaySnapshot& snapshot) {
  return new PlayerVideoRecord(item, snapshot);
}

PlayerVideoRecord::PlayerVideoRecord(const PlayItem& item, const PlaySnapshot& snapshot)
    : item_(item), snapshot_(snapshot) {}

PlayerVideoRecord::~PlayerVideoRecord() = default;

uint32_t PlayerVideoRecord::AddRef() const noexcept {
  return references_.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t PlayerVideoRecord::Release() const noexcept {
  const uint32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

int32_t PlayerVideoRecord::GetTime() const noexcept {
  return snapshot_.state == kStateStarted ? snapshot_.duration_seconds : snapshot_.position_seconds;
}

void PlayerVideoRecord::GetText(int32_t index, ITextSink* out) const noexcept {
  if (!out) return;
  if (index < 0 || index >= kTextCount) {
    out->Assign(L"", 0);
    return;
  }
  const std::wstring& text = item_.texts[index];
  out->Assign(text.c_str(), text.size());
}

}  // namespace player
