#include "list/library_bridge.h"

#include "module/module_mgr.h"

namespace app::list {
namespace {

// The player module's engine, fetched for each call so a later creation or
// destruction of the instance is always seen.
class ModuleEngine final : public IPlayEngine {
 public:
  static IPlayerInstance* Instance() {
    auto* players = GetPlayerMgr();
    return players ? players->GetPlayer() : nullptr;
  }
  void SetNavigation(bool has_previous, const PlayRecord& next) override {
    if (IPlayerInstance* engine = Instance()) engine->SetNavigation(has_previous, ToEngineRecord(next));
  }
  void Play(const PlayRecord& record) override {
    if (IPlayerInstance* engine = Instance()) engine->Play(ToEngineRecord(record));
  }
  bool ResumeAt(int seconds) override {
    IPlayerInstance* engine = Instance();
    if (!engine || !engine->Seek(static_cast<int64_t>(seconds) * 1000, true)) return false;
    if (ui::IUIMgr* ui = GetUIMgr()) ui->ShowResumeNotice(seconds);
    return true;
  }
};

}  // namespace

player::PlayRecord ToEngineRecord(const PlayRecord& record) {
  player::PlayRecord out;
  out.kind = record.kind;
  for (size_t i = 0; i < record.texts.size() && i < static_cast<size_t>(player::kTextCount); ++i)
    out.texts[i] = record.texts[i];
  return out;
}

IPlayEngine* ModulePlayEngine() {
  static ModuleEngine engine;
  return ModuleEngine::Instance() ? &engine : nullptr;
}

int PlayerVideoInfo::GetState() const { return record_ ? record_->GetState() : 0; }
int PlayerVideoInfo::GetKind() const { return record_ ? record_->GetKind() : 0; }
int PlayerVideoInfo::GetTime() const { return record_ ? record_->GetTime() : 0; }
// The engine's FailReason numbers are the store's PlayFailReason numbers.
int PlayerVideoInfo::GetFailReason() const { return record_ ? record_->GetFailReason() : 0; }

std::wstring PlayerVideoInfo::GetPath() const {
  std::wstring text;
  player::WideStringSink sink(text);
  if (record_) record_->GetPath(&sink);
  return text;
}

std::wstring PlayerVideoInfo::GetFolderText() const {
  std::wstring text;
  player::WideStringSink sink(text);
  if (record_) record_->GetFolderText(&sink);
  return text;
}

}  // namespace app::list
