#pragma once
// Library entries: a playable file or link (CVideo behind IVideo), and the
// texts derived from its duration.

#include <cstdint>
#include <string>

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

class CVideo : public IRefObjectImpl<IVideo> {
 public:
  CVideo() = default;

  void SetName(std::wstring name) override { name_ = std::move(name); }
  std::wstring GetName() override { return name_; }
  void SetDuration(int seconds) override { duration_ = seconds; }
  void SetVideoTime(std::wstring text) override { video_time_ = std::move(text); }
  std::wstring GetVideoTime() override { return video_time_; }
  void SetDurationText(std::wstring text) override { duration_text_ = std::move(text); }
  std::wstring GetDurationText() override { return duration_text_; }
  int GetDuration() override { return duration_; }
  void SetFileSize(std::uint32_t size) override { file_size_ = size; }
  void SetExtraText1(std::wstring text) override { extra_text1_ = std::move(text); }
  std::wstring GetExtraText1() override { return extra_text1_; }
  std::uint32_t GetFileSize() override { return file_size_; }
  void SetExtraText2(std::wstring text) override { extra_text2_ = std::move(text); }
  std::wstring GetExtraText2() override { return extra_text2_; }
  void SetPath(std::wstring path) override { path_ = std::move(path); }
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
  void SetFolderPath(std::wstring path) override { folder_path_ = std::move(path); }
  std::wstring GetFolderPath() override { return folder_path_; }
  bool IsLink() override;

  // Read and written directly by the store, the rows and the play-list code.
  bool Played = false;
  // Whether its last try in this run failed, and why (PlayFailReason).
  bool Failed = false;
  int FailReason = 0;

  // Cheap views for the store's hot paths (no copy of the text).
  const std::wstring& PathRef() const noexcept { return path_; }
  const std::wstring& NameRef() const noexcept { return name_; }
  const std::wstring& FolderPathRef() const noexcept { return folder_path_; }

 private:
  std::wstring name_;
  std::wstring video_time_;
  std::wstring duration_text_;
  int duration_ = 0;
  std::wstring extra_text1_;
  std::uint32_t file_size_ = 0;
  std::wstring extra_text2_;
  std::wstring path_;
  TreeNodeId node_id_ = 0;
  int play_position_ = 0;
  bool available_ = true;
  bool playable_ = true;
  bool has_folder_ = false;
  std::wstring folder_path_;
  int play_state_ = 0;
};

// HH:MM:SS; hours grow past two digits when needed.
std::wstring FormatDuration(std::uint32_t seconds);
// The row's duration text made from a FormatDuration text: "62 : 05".
std::wstring MakeVideoTime(const std::wstring& duration_text);

// The entry behind an IVideo of the library (every entry is a CVideo).
inline CVideo* AsVideo(IVideo* video) noexcept { return static_cast<CVideo*>(video); }
