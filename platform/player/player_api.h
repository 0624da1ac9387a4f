#pragma once
// The playback engine library's public interface: what OrvaPlayer.dll exports
// and the objects it hands out. The virtual operations sit in fixed slots
// that the shell relies on; a slot named Reserved... exists only to keep the
// order and does nothing.
//
// Crossing the DLL boundary. Both sides are built by the same mingw-w64 GCC
// with the same static C++ runtime, so class layouts agree, but each module
// has its own copy of the C++ runtime code. The rules that keep memory on the
// side that allocated it:
//   - PlayRecord is passed by value. Under GCC's ABI the caller owns that
//     copy and destroys it after the call; the engine only reads it and keeps
//     copies of its own. It never moves from it or writes into it.
//   - Texts come back through ITextSink: the engine passes a pointer and a
//     length, and the sink (code compiled into the caller, e.g.
//     WideStringSink below) copies them into the caller's own string.
//   - IPlayerVideo is freed by its own Release, which runs inside the DLL.
//     The caller never deletes it.
//   - No exception crosses the boundary; every operation is noexcept.
//
// Threads. Every call into the instance is made on one thread, the UI thread
// that creates the instance and calls Attach. State reports
// (IPlayerStateObserver) and calls of the notification object are made on
// that same thread, from its message loop, never from inside a call into the
// instance. After DestoryPlayerInstance the engine calls nothing of the caller.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace player {

// Playback state codes of the current item.
enum PlayState : int32_t {
  kStateNone = 0,      // requested, not started yet
  kStateStarted = 3,   // playing; the record's time is the duration
  kStatePaused = 5,
  kStateEnded = 6,
  kStateStopped = 7,
  kStateFailed = 8,    // missing, empty, corrupt, undecodable, or did not start in time
};

// Why an item failed (the record's GetFailReason with state 8), in the terms
// a user is told: the engine's own error code says the same for a machine.
enum FailReason : int32_t {
  kFailNone = 0,         // not failed, or no cause known
  kFailUnsupported = 1,  // the file opens but its format or codec is not played here
  kFailCorrupt = 2,      // the file is empty, truncated or does not decode
  kFailUnreachable = 3,  // a network address that could not be opened
  kFailMissing = 4,      // a local file or folder that does not exist (any more)
};

// Item kinds.
inline constexpr int32_t kKindEmpty = 0;
inline constexpr int32_t kKindLocalList = 9;

// Indexes of PlayRecord::texts with a fixed meaning.
inline constexpr int kTextPath = 0;        // path or link
inline constexpr int kTextName = 1;        // display name
inline constexpr int kTextFolder = 2;      // folder path of the item being played
inline constexpr int kTextCount = 8;

// Engine play record: what to play. Passed by value (see above).
struct PlayRecord {
  int32_t kind = kKindEmpty;
  std::wstring texts[kTextCount];
};

// Receives a text from the engine; implemented on the caller's side.
class ITextSink {
 public:
  virtual void Assign(const wchar_t* text, size_t length) noexcept = 0;

 protected:
  ~ITextSink() = default;
};

// The usual sink: copies into a std::wstring of the caller. Everything here
// is inline, so the copy is made by the caller's own runtime.
class WideStringSink final : public ITextSink {
 public:
  explicit WideStringSink(std::wstring& target) noexcept : target_(target) {}
  void Assign(const wchar_t* text, size_t length) noexcept override {
    try {
      target_.assign(text ? text : L"", text ? length : 0);
    } catch (...) {
      target_.clear();
    }
  }

 private:
  std::wstring& target_;
};

// A player video record: an unchanging snapshot of one state report, with an
// atomic reference count. Release deletes it inside the DLL when the last
// reference goes.
class IPlayerVideo {
 public:
  virtual int32_t GetState() const noexcept = 0;                       // 1
  virtual int32_t GetKind() const noexcept = 0;                        // 2
  virtual uint32_t AddRef() const noexcept = 0;                        // 3
  virtual void GetPath(ITextSink* out) const noexcept = 0;             // 4
  virtual uint32_t Release() const noexcept = 0;                       // 5
  virtual void GetName(ITextSink* out) const noexcept = 0;             // 6
  virtual int32_t GetDuration() const noexcept = 0;                    // 7 seconds, 0 when unknown
  virtual int32_t GetPosition() const noexcept = 0;                    // 8 seconds at the report
  virtual int32_t GetTime() const noexcept = 0;                        // 9 duration when started, else position
  virtual int32_t GetVideoWidth() const noexcept = 0;                  // 10 pixels, 0 without video
  virtual int32_t GetVideoHeight() const noexcept = 0;                 // 11
  virtual int32_t GetErrorCode() const noexcept = 0;                   // 12 engine error of a failure, else 0
  virtual void GetText(int32_t index, ITextSink* out) const noexcept = 0;  // 13 any play-record text
  virtual int32_t GetFailReason() const noexcept = 0;                  // 14 FailReason with state 8, else 0
  virtual void Reserved15() const noexcept = 0;
  virtual void Reserved16() const noexcept = 0;
  virtual void Reserved17() const noexcept = 0;
  virtual void Reserved18() const noexcept = 0;
  virtual void Reserved19() const noexcept = 0;
  virtual void Reserved20() const noexcept = 0;
  virtual void Reserved21() const noexcept = 0;
  virtual void GetFolderText(ITextSink* out) const noexcept = 0;       // 22 empty: not of a folder

 protected:
  ~IPlayerVideo() = default;  // never deleted by the caller
};

// The shell's callback object; the engine calls it on the UI thread only,
// and only while the main window given to Attach exists. The mouse over the
// video window is the shell's: that window is transparent to hit testing, so
// clicks, double clicks and the wheel reach the main window under it.
class IPlayerNotifyBase {
 public:
  virtual void HideList(int32_t hidden) = 0;  // 1: a bool passed as 32 bits
  virtual void Reserved2() = 0;
  virtual void Reserved3() = 0;
  virtual void Reserved4() = 0;
  virtual void Reserved5() = 0;
  virtual void ClosePlayer() = 0;    // 6
  virtual bool IsTopMost() = 0;      // 7
  virtual void ToggleTopMost() = 0;  // 8
  virtual void OpenAddFiles() = 0;   // 9

 protected:
  ~IPlayerNotifyBase() = default;  // no virtual destructor: the shell owns it
};

// Receives every state change of the current item exactly once, in order,
// on the UI thread. The record is valid during the call; AddRef to keep it.
// The same record is what GetCurrentVideo hands out until the next report.
// Because the shell reads that record later (after a trip through its bus),
// the next report waits until GetCurrentVideo has been called, or at most
// 300 ms, so that each report's record is the one read for it.
class IPlayerStateObserver {
 public:
  virtual void OnPlayerStateChanged(const IPlayerVideo* record) noexcept = 0;

 protected:
  ~IPlayerStateObserver() = default;
};

}  // namespace player

// The engine instance. Slots 1-10 are fixed; 11 on are this engine's own.
class IPlayerInstance {
 public:
  // 1: embed the video in |main_window| (a child window) and keep |notify|.
  virtual int32_t Attach(HWND main_window, player::IPlayerNotifyBase* notify) noexcept = 0;
  // 2: client coordinates of the main window; the video window follows.
  virtual void SetVideoRect(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept = 0;
  // 3: play the described item, stopping what plays (reported as stopped;
  // an item that had not started yet is dropped without a report).
  virtual int32_t Play(player::PlayRecord record) noexcept = 0;
  virtual void Reserved4() noexcept = 0;
  // 5: stop; a started, paused or requested item is reported as stopped.
  virtual void StopPlayback() noexcept = 0;
  virtual void Reserved6() noexcept = 0;
  virtual void Reserved7() noexcept = 0;
  // 8: a new reference to the latest reported record; *slot untouched when none.
  virtual void GetCurrentVideo(player::IPlayerVideo** slot) noexcept = 0;
  // 9: what the user's "previous" and "next" would play.
  virtual int32_t SetNavigation(bool has_previous, player::PlayRecord next) noexcept = 0;
  // 10: width then height of the current video in pixels; 0, 0 when none.
  virtual void GetVideoSize(int32_t* width_height) noexcept = 0;

  // 11: the observer of state reports; null unregisters. Must outlive its
  // registration or the instance.
  virtual void SetStateObserver(player::IPlayerStateObserver* observer) noexcept = 0;
  // 12, 13: pause and resume the current item (reported as 5 and 3).
  virtual bool Pause() noexcept = 0;
  virtual bool Resume() noexcept = 0;
  // 14: play the item announced by SetNavigation; false when there is none.
  virtual bool PlayNext() noexcept = 0;
  // 15: the video window (a child of the main window), or null before Attach.
  virtual HWND GetVideoWindow() const noexcept = 0;

  // Transport, 16-23. Every change of state these cause is reported through
  // the observer as before (Pause/Resume as 5 and 3); a seek is no state change.
  // 16: move the current item to |position_ms| (clamped to the item). |exact|
  // lands on that very frame; a fast seek may land on a nearby key frame
  // instead where the platform offers that (this engine's media stack seeks
  // exactly either way). False when nothing is playing or paused, or when
  // the media stack cannot seek (Wine 8's media engine cannot): playback
  // then goes on untouched. A paused item stays paused and shows the new picture.
  virtual bool Seek(int64_t position_ms, bool exact) noexcept = 0;
  // 17, 18: where the current item is and how long it lasts, in
  // milliseconds; 0 when there is no item or while it is not known. An
  // ended item reads its duration, a stopped one where it stopped.
  virtual int64_t GetPositionMs() const noexcept = 0;
  virtual int64_t GetDurationMs() const noexcept = 0;
  // 19, 20: volume 0-100 (clamped), kept for every later item and applied
  // to it before its first sound. Read back from the media stack while an
  // item plays.
  virtual void SetVolume(int32_t volume) noexcept = 0;
  virtual int32_t GetVolume() const noexcept = 0;
  // 21, 22: mute, kept like the volume; the volume is not changed by it.
  virtual void SetMute(bool mute) noexcept = 0;
  virtual bool IsMuted() const noexcept = 0;
  // 23: the state code of the current item (kStateNone when there is none).
  virtual int32_t GetState() const noexcept = 0;

 protected:
  ~IPlayerInstance() = default;  // destroyed by DestoryPlayerInstance only
};

// The auxiliary object for the "--HeartBeat" (mode 1) and "--ShowMini"
// (mode 2) launches. After a successful Start the caller runs a message loop
// until WM_QUIT, which the object posts by itself, then calls Stop once.
class IADMgr {
 public:
  virtual void Reserved1() noexcept = 0;
  virtual bool Start(HINSTANCE instance, int mode) noexcept = 0;
  virtual void Stop() noexcept = 0;

 protected:
  ~IADMgr() = default;  // lives as long as the library
};

// The exports, by these exact names.
using CreatePlayerInstanceFn = IPlayerInstance* (*)(void* reserved);
using DestoryPlayerInstanceFn = void (*)(IPlayerInstance* instance);
using GetADMgrObjFn = IADMgr* (*)();

namespace player {
inline constexpr char kCreatePlayerInstanceExport[] = "CreatePlayerInstance";
inline constexpr char kDestoryPlayerInstanceExport[] = "DestoryPlayerInstance";
inline constexpr char kGetADMgrObjExport[] = "GetADMgrObj";
inline constexpr wchar_t kPlayerLibraryName[] = L"OrvaPlayer.dll";
}  // namespace player
