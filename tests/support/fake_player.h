#pragma once
// Stand-ins for the engine library's objects, for tests of the shell's side:
// an engine that records what it was asked, and a record of one report.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "player/player_api.h"
#include "support/fake_transport.h"

namespace test_support {

class FakeRecord final : public player::IPlayerVideo {
 public:
  FakeRecord(int32_t state, std::wstring path = L"", int32_t time = 0)
      : state_(state), path_(std::move(path)), time_(time) {}
  int32_t GetState() const noexcept override { return state_; }
  int32_t GetKind() const noexcept override { return player::kKindLocalList; }
  uint32_t AddRef() const noexcept override { return ++refs; }
  void GetPath(player::ITextSink* out) const noexcept override { out->Assign(path_.data(), path_.size()); }
  uint32_t Release() const noexcept override { return --refs; }
  void GetName(player::ITextSink*) const noexcept override {}
  int32_t GetDuration() const noexcept override { return time_; }
  int32_t GetPosition() const noexcept override { return 0; }
  int32_t GetTime() const noexcept override { return time_; }
  int32_t GetVideoWidth() const noexcept override { return 0; }
  int32_t GetVideoHeight() const noexcept override { return 0; }
  int32_t GetErrorCode() const noexcept override { return 0; }
  void GetText(int32_t, player::ITextSink*) const noexcept override {}
  int32_t GetFailReason() const noexcept override { return fail_reason; }
  void Reserved15() const noexcept override {}
  void Reserved16() const noexcept override {}
  void Reserved17() const noexcept override {}
  void Reserved18() const noexcept override {}
  void Reserved19() const noexcept override {}
  void Reserved20() const noexcept override {}
  void Reserved21() const noexcept override {}
  void GetFolderText(player::ITextSink*) const noexcept override {}

  // The references handed out and not yet given back, plus the creator's.
  mutable uint32_t refs = 1;
  int32_t fail_reason = player::kFailNone;

 private:
  int32_t state_;
  std::wstring path_;
  int32_t time_;
};

class FakeEngine final : public test_support::FakeTransport {
 public:
  int32_t Attach(HWND, player::IPlayerNotifyBase*) noexcept override { return 0; }
  void SetVideoRect(int32_t, int32_t, int32_t, int32_t) noexcept override {}
  int32_t Play(player::PlayRecord record) noexcept override {
    played.push_back(record.texts[player::kTextPath]);
    return 0;
  }
  void Reserved4() noexcept override {}
  void StopPlayback() noexcept override { ++stops; }
  void Reserved6() noexcept override {}
  void Reserved7() noexcept override {}
  void GetCurrentVideo(player::IPlayerVideo** slot) noexcept override {
    ++current_requests;
    if (current) {
      current->AddRef();
      *slot = current;
    }
  }
  int32_t SetNavigation(bool, player::PlayRecord) noexcept override { return 0; }
  void GetVideoSize(int32_t*) noexcept override {}
  void SetStateObserver(player::IPlayerStateObserver* o) noexcept override { observer = o; }

  FakeRecord* current = nullptr;
  player::IPlayerStateObserver* observer = nullptr;
  int current_requests = 0;
  int stops = 0;
  std::vector<std::wstring> played;
};

}  // namespace test_support
