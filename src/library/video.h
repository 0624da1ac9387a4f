#pragma once
// Library entries: a playable file or link (CVideo behind IVideo), and the
// texts derived from its duration.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "treemodel/ref_object.h"
#include "treemodel/tree_list_nodes.h"

using DuiLib::TreeNodeId;

// Last playback state reported for an entry; the numbers are the engine's.
enum PlayState : int {
  PlayStateRequested = 0,
  PlayStatePlaying = 3,
  PlayStatePaused = 5,
  PlayStateEnded = 6,
  PlayStateStopped = 7,
  PlayStateFailed = 8,
};

class IVideo : public IRefObject {
 public:
  virtual void SetName(std::wstring name) = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetDuration(int seconds) = 0;
  virtual void SetVideoTime(std::wstring text) = 0;
  virtual std::wstring GetVideoTime() = 0;
  virtual void SetDurationText(std::wstring text) = 0;
  virtual std::wstring GetDurationText() = 0;
  virtual int GetDuration() = 0;
  virtual void SetFileSize(std::uint32_t size) = 0;
  virtual void SetExtraText1(std::wstring text) = 0;
  virtual std::wstring GetExtraText1() = 0;
  virtual std::uint32_t GetFileSize() = 0;
  virtual void SetExtraText2(std::wstring text) = 0;
  virtual std::wstring GetExtraText2() = 0;
  virtual void SetPath(std::wstring path) = 0;
  virtual std::wstring GetPath() = 0;
  virtual TreeNodeId GetNodeId() = 0;
  virtual TreeNodeId SetNodeId(TreeNodeId id) = 0;
  virtual int GetPlayPosition() = 0;
  virtual void SetPlayPosition(int seconds) = 0;
  virtual std::wstring GetPlayPositionText() = 0;
  virtual void SetAvailable(bool available) = 0;
  virtual bool IsAvailable() = 0;
  virtual void SetPlayable(bool playable) = 0;
  virtual bool IsPlayable() = 0;
  virtual void SetPlayState(int state) = 0;
  virtual int GetPlayState() = 0;
  virtual void SetHasFolder(bool has_folder) = 0;
  virtual bool GetHasFolder() = 0;
  virtual void SetFolderPath(std::wstring path) = 0;
  virtual std::wstring GetFolderPath() = 0;
  virtual bool IsLink() = 0;
};

class CVideo : public IRefObjectImpl<IVideo>, public DuiLib::INodeKeySource {
 public:
  CVideo() = default;

  // Its row's key is its name.
  std::wstring_view NodeKey() const noexcept override { return NameRef(); }

  // The name is a view of the path where it is the path's file name (nearly
  // always), and a text of its own otherwise; it stays what was set when the
  // path changes.
  void SetName(std::wstring name) override;
  std::wstring GetName() override { return std::wstring(NameRef()); }
  void SetDuration(int seconds) override { duration_ = seconds; }
  void SetVideoTime(std::wstring text) override { SetText(&Texts::video_time, std::move(text)); }
  std::wstring GetVideoTime() override { return texts_ ? texts_->video_time : std::wstring(); }
  void SetDurationText(std::wstring text) override { SetText(&Texts::duration_text, std::move(text)); }
  std::wstring GetDurationText() override { return texts_ ? texts_->duration_text : std::wstring(); }
  int GetDuration() override { return duration_; }
  void SetFileSize(std::uint32_t size) override { file_size_ = size; }
  void SetExtraText1(std::wstring text) override { SetText(&Texts::extra_text1, std::move(text)); }
  std::wstring GetExtraText1() override { return texts_ ? texts_->extra_text1 : std::wstring(); }
  std::uint32_t GetFileSize() override { return file_size_; }
  void SetExtraText2(std::wstring text) override { SetText(&Texts::extra_text2, std::move(text)); }
  std::wstring GetExtraText2() override { return texts_ ? texts_->extra_text2 : std::wstring(); }
  void SetPath(std::wstring path) override;
  std::wstring GetPath() override { return path_; }
  TreeNodeId GetNodeId() override { return node_id_; }
  TreeNodeId SetNodeId(TreeNodeId id) override { return node_id_ = id; }
  int GetPlayPosition() override { return play_position_; }
  void SetPlayPosition(int seconds) override { play_position_ = seconds; }
  std::wstring GetPlayPositionText() override;
  void SetAvailable(bool available) override { available_ = available; }
  bool IsAvailable() override { return available_; }
  void SetPlayable(bool playable) override { playable_ = playable; }
  bool IsPlayable() override { return playable_; }
  void SetPlayState(int state) override { play_state_ = state; }
  int GetPlayState() override { return play_state_; }
  void SetHasFolder(bool has_folder) override { has_folder_ = has_folder; }
  bool GetHasFolder() override { return has_folder_; }
  // Entries of one folder share one copy of its path.
  void SetFolderPath(std::wstring path) override;
  std::wstring GetFolderPath() override { return FolderPathRef(); }
  bool IsLink() override;

  // Read and written directly by the store, the rows and the play-list code.
  bool Played = false;
  // Whether its last try in this run failed, and why (PlayFailReason).
  bool Failed = false;
  int FailReason = 0;

  // Cheap views for the store's hot paths (no copy of the text).
  const std::wstring& PathRef() const noexcept { return path_; }
  std::wstring_view NameRef() const noexcept {
    return texts_ && texts_->own_name ? std::wstring_view(texts_->name) : std::wstring_view(path_).substr(name_at_);
  }
  // The name, ended by a NUL (for the row's key).
  const wchar_t* NameText() const noexcept {
    return texts_ && texts_->own_name ? texts_->name.c_str() : path_.c_str() + name_at_;
  }
  const std::wstring& FolderPathRef() const noexcept;

 private:
  // The texts few entries have, kept apart so that the others carry one pointer.
  struct Texts {
    bool own_name = false;
    std::wstring name;
    std::wstring video_time;
    std::wstring duration_text;
    std::wstring extra_text1;
    std::wstring extra_text2;
  };
  void SetText(std::wstring Texts::*field, std::wstring text);

  // Where the name starts in the path when it is the path's file name.
  std::uint32_t name_at_ = 0;
  bool available_ = true;
  bool playable_ = true;
  bool has_folder_ = false;
  std::uint32_t file_size_ = 0;
  int duration_ = 0;
  int play_position_ = 0;
  int play_state_ = 0;
  TreeNodeId node_id_ = 0;
  std::wstring path_;
  std::shared_ptr<const std::wstring> folder_path_;
  std::unique_ptr<Texts> texts_;
};

// HH:MM:SS; hours grow past two digits when needed.
std::wstring FormatDuration(std::uint32_t seconds);
// The row's duration text made from a FormatDuration text: "62 : 05".
std::wstring MakeVideoTime(const std::wstring& duration_text);

// The entry behind an IVideo of the library (every entry is a CVideo).
inline CVideo* AsVideo(IVideo* video) noexcept { return static_cast<CVideo*>(video); }
