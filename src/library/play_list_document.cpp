// The play-list writer: the in-memory document and its file, reading it back
// at start-up, the edits that keep it in step with the library, and writing
// it out.

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <mutex>

#include "apputil/app_thread.h"
#include "base/logging.h"
#include "base/strings.h"
#include "library/control_characters.h"
#include "library/path_compare.h"
#include "library/play_list_decoding.h"
#include "library/play_list_file.h"
#include "library/play_list_writer.h"
#include "library/xml_sanitize.h"
#include "base/check_ui_thread.h"

namespace {
constexpr wchar_t kRoot[] = L"Root";
constexpr wchar_t kSettings[] = L"LocalGlobalParam";
constexpr wchar_t kFolder[] = L"FolderId";
constexpr wchar_t kVideo[] = L"VideoId";
constexpr char kDeclarationUtf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr wchar_t kDeclarationWide[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// What the file gets is always XML 1.0: a character it cannot carry (from a
// file name or a link) is left out.
void SetAttr(pugi::xml_node node, const wchar_t* name, const std::wstring& value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(HasNonXmlCharacters(value) ? XmlCharactersOnly(value).c_str() : value.c_str());
}

std::wstring Attr(const pugi::xml_node& node, const wchar_t* name) {
  return node.attribute(name).value();
}

// "1" counts as true; the value goes through the ANSI code page and atoi.
bool FlagAttr(const pugi::xml_node& node, const wchar_t* name) {
  const wchar_t* value = node.attribute(name).value();
  std::string narrow;
  bool ascii = true;
  for (const wchar_t* p = value; *p; ++p) {
    if (*p >= 0x80) {
      ascii = false;
      break;
    }
    narrow += static_cast<char>(*p);
  }
  if (!ascii) narrow = base::WideToAnsi(value);
  return std::atoi(narrow.c_str()) == 1;
}

int SettingValue(const std::wstring& text) {
  return static_cast<int>(static_cast<std::uint32_t>(_wtoi64(text.c_str())));
}

// The entry's path as the file holds it. Entries filed by the store never
// carry control characters; one made elsewhere (the web-link adder) may.
std::wstring PathText(CVideo* video) {
  return HasControlCharacters(video->PathRef()) ? WithoutControlCharacters(video->PathRef())
                                                 : video->PathRef();
}

std::wstring VideoKeyText(CVideo* video) {
  return PathText(video) + (video->GetHasFolder() ? L"_1" : L"_0");
}

struct WideWriter : pugi::xml_writer {
  std::wstring text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  }
};

// Passes the text to an open file in large pieces; after a failed write the
// rest is dropped and Finish tells.
class FileWriter : public pugi::xml_writer {
 public:
  explicit FileWriter(void* file) : file_(file) { buffer_.reserve(kPiece); }
  void write(const void* data, size_t size) override {
    if (!ok_) return;
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= kPiece) Flush();
  }
  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 18;
  void Flush() {
    if (ok_ && !buffer_.empty()) ok_ = base::WriteAllToFile(file_, buffer_);
    buffer_.clear();
  }
  void* file_;
  std::string buffer_;
  bool ok_ = true;
};

// Another program (a backup or sync tool, a virus scanner) may hold the file
// for a moment at start-up: a locked file is not a corrupt one.
bool ReadPlayListBytes(const std::wstring& path, std::vector<char>* bytes, bool* missing) {
  constexpr int kAttempts = 10;
  constexpr DWORD kPauseMs = 100;
  for (int attempt = 1;; ++attempt) {
    bool locked = false;
    if (ReadWholeFile(path, bytes, missing, &locked)) return true;
    if (!locked || attempt == kAttempts) return false;
    ::Sleep(kPauseMs);
  }
}

// The shell writes its own declaration (always UTF-8, the encoding it writes).
void DropDeclarations(pugi::xml_document& doc) {
  for (pugi::xml_node node = doc.first_child(); node;) {
    pugi::xml_node next = node.next_sibling();
    if (node.type() == pugi::node_declaration) doc.remove_child(node);
    node = next;
  }
}
}  // namespace

struct PlayListWriter::WriteState {
  std::mutex file_mutex;       // one write of the file at a time
  std::uint64_t written = 0;   // the generation on disk (under file_mutex)
  // The file as this process last read or wrote it (under file_mutex).
  PlayListFileMemory memory;
  std::atomic<int> in_flight{0};
  std::atomic<bool> failed{false};
};

namespace {
// Serializes and replaces the file; a document older than the one on disk is
// not written (true: nothing is lost).
bool WriteDocument(const pugi::xml_document& document, const std::wstring& path, PlayListWriter::WriteState& state,
                   std::uint64_t generation) {
  // Written into the temporary file as it is made: the text of a big library
  // held whole in memory would stand beside its document. The locks are
  // taken only for the replace.
  base::AtomicReplacement replacement(path);
  bool too_large = false;
  const bool written = replacement.Write([&](void* file) {
    FileWriter writer(file);
    writer.write(kDeclarationUtf8, sizeof(kDeclarationUtf8) - 1);
    try {
      document.save(writer, L"\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    } catch (const std::exception&) {
      too_large = true;
      return false;
    }
    return writer.Finish();
  });
  if (too_large) LOG_ERROR_MSG(L"the play list is too large to be written");
  if (!written) return false;
  std::lock_guard<std::mutex> lock(state.file_mutex);
  if (generation < state.written) return true;
  // Other launches file links into the same file: the replace is theirs to
  // wait for, and what was written is remembered with it.
  const PlayListFileLock shared(path);
  RemoveStaleTempFiles(path);
  if (!replacement.Commit()) return false;
  state.written = generation;
  state.memory.Remember(path, document.child(kRoot));
  return true;
}
}  // namespace

pugi::xml_node PlayListWriter::RootElement() const { return document_.child(kRoot); }

void PlayListWriter::EnsureDocument() {
  if (has_document_ && RootElement()) return;
  ForgetKeptRemovals();
  document_.reset();
  document_.append_child(kRoot);
  has_document_ = true;
  document_index_.Clear();
}

void PlayListWriter::DocumentChanged() {
  dirty_ = true;
  ++generation_;
  // Without a scheduler the change waits for the next explicit save.
  if (scheduler_) scheduler_->Schedule();
}

std::wstring PlayListWriter::GetDocumentText() const {
  if (!has_document_) return {};
  WideWriter writer;
  document_.save(writer, L"\t", pugi::format_default | pugi::format_no_declaration,
                 pugi::encoding_wchar);
  return kDeclarationWide + writer.text;
}

bool PlayListWriter::SetDocumentText(const std::wstring& text) {
  SettleLoad();
  pugi::xml_document parsed;
  if (!parsed.load_string(text.c_str(), kParseOptions) || !parsed.document_element() ||
      !NestingWithinBound(parsed)) {
    return false;
  }
  MakeWellFormed(parsed, kRoot);
  DropDeclarations(parsed);
  ForgetKeptRemovals();
  document_.reset(parsed);
  has_document_ = true;
  document_index_.Rebuild(RootElement());
  DocumentChanged();
  return true;
}

PlayListWriter::PlayListWriter() : write_state_(std::make_shared<WriteState>()) {}
PlayListWriter::~PlayListWriter() { StopLoad(); }

void PlayListWriter::SetSaveScheduler(std::unique_ptr<ISaveScheduler> scheduler) {
  scheduler_ = std::move(scheduler);
}

void PlayListWriter::Reset() {
  if (scheduler_) scheduler_->Cancel();
  ForgetKeptRemovals();
  StopLoad();
  document_.reset();
  has_document_ = false;
  document_index_.Clear();
  dirty_ = false;
  write_state_->failed = false;
  keep_unreadable_file_ = false;
  std::lock_guard<std::mutex> lock(write_state_->file_mutex);
  write_state_->memory = PlayListFileMemory();
}

std::size_t PlayListWriter::FolderElementCount(std::wstring_view folder_path) {
  SettleLoad();
  return document_index_.Folders(folder_path).size();
}

namespace {
std::size_t CountVideos(const pugi::xml_node& root) {
  std::size_t count = 0;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (std::wcscmp(child.name(), kVideo) == 0) {
      ++count;
    } else if (std::wcscmp(child.name(), kFolder) == 0) {
      for (pugi::xml_node video = child.child(kVideo); video; video = video.next_sibling(kVideo)) ++count;
    }
  }
  return count;
}
}  // namespace

struct PlayListWriter::LoadState {
  std::wstring path;
  // The read: whoever claims it first (the worker, or the UI thread that
  // cannot wait) runs it; `ready` tells the rest it is done.
  std::mutex mutex;
  std::condition_variable done;
  bool claimed = false;
  bool ready = false;
  // What the read found (written before `ready`, read after it).
  bool failed = false;  // the read itself threw
  bool missing = false;
  PlayListParse result;
  pugi::xml_document document;
  // The file as read: which file it was is taken under the same hold of the
  // file's lock as the read; its entries come with the index.
  PlayListFileMemory memory;
  // The worker took the read: steps that cannot wait do not read it themselves.
  std::atomic<bool> on_worker{false};

  // Made from the document once it is the writer's, while the first entries
  // are filed and painted: its index, the memory's entries and the number of
  // video elements. No edit may touch the document before the index exists,
  // so whoever needs it first (the worker, or an edit that cannot wait)
  // claims and makes it; `index_ready` tells the rest.
  pugi::xml_node root;
  bool index_claimed = false;  // under mutex
  bool index_ready = false;    // under mutex
  bool index_failed = false;   // written before index_ready
  PlayListIndex index;
  std::size_t video_count = 0;     // written before `counted`
  std::atomic<bool> counted{false};
  std::atomic<bool> index_on_worker{false};
  bool index_taken = false;  // UI thread: the writer has it

  // The walk over the elements (UI thread only).
  bool adopted = false;
  bool usable = false;
  bool in_folders = true;
  bool folder_open = false;
  // Room was made for the video elements still to come.
  bool expected = false;
  std::size_t videos_walked = 0;
  // Every element was filed; the end waits for the index on the worker.
  bool walked_all = false;
  pugi::xml_node folder, next_folder, video;

  bool Ready() {
    std::lock_guard<std::mutex> hold(mutex);
    return ready;
  }

  void Read() {
    {
      std::lock_guard<std::mutex> hold(mutex);
      if (claimed) return;
      claimed = true;
    }
    try {
      const PlayListFileLock lock(path);
      std::vector<char> bytes;
      if (ReadPlayListBytes(path, &bytes, &missing)) {
        result = ParsePlayListBytes(bytes, kParseOptions, kRoot, &document);
        bytes = std::vector<char>();
        if (result.usable && document.child(kRoot)) {
          DropDeclarations(document);
          memory.RememberFile(path);
        } else {
          result.usable = false;
        }
      }
    } catch (const std::exception&) {
      failed = true;
    }
    {
      std::lock_guard<std::mutex> hold(mutex);
      ready = true;
    }
    done.notify_all();
  }

  void Wait() {
    Read();
    std::unique_lock<std::mutex> hold(mutex);
    done.wait(hold, [this] { return ready; });
  }

  bool IndexReady() {
    std::lock_guard<std::mutex> hold(mutex);
    return index_ready;
  }

  // Reads the document only: the UI thread files from it meanwhile, and
  // changes it only after this is done.
  void BuildIndex() {
    {
      std::lock_guard<std::mutex> hold(mutex);
      if (index_claimed) return;
      index_claimed = true;
    }
    try {
      video_count = CountVideos(root);
      counted.store(true, std::memory_order_release);
      memory.RememberEntries(root);
      index.Rebuild(root);
    } catch (const std::exception&) {
      index_failed = true;
    }
    {
      std::lock_guard<std::mutex> hold(mutex);
      index_ready = true;
    }
    done.notify_all();
  }

  void WaitIndex() {
    BuildIndex();
    std::unique_lock<std::mutex> hold(mutex);
    done.wait(hold, [this] { return index_ready; });
  }

  // Before the document goes: an index not yet begun is never made, one
  // being made is waited for.
  void StopIndex() {
    std::unique_lock<std::mutex> hold(mutex);
    if (!index_claimed) {
      index_claimed = true;
      index_ready = true;
      index_failed = true;
      return;
    }
    done.wait(hold, [this] { return index_ready; });
  }
};

void PlayListWriter::Load(IPlayListLoadTarget& target) {
  base::CheckUiThread();
  if (!load_) {
    load_ = std::make_shared<LoadState>();
    load_->path = play_list_file_;
  }
  LoadSome(target, Clock::time_point::max());
}

void PlayListWriter::BeginLoad() {
  base::CheckUiThread();
  if (load_) return;
  load_ = std::make_shared<LoadState>();
  load_->path = play_list_file_;
  std::shared_ptr<LoadState> load = load_;
  using Common::app_thread::AppThread;
  // Without the worker the first step reads it.
  load->on_worker = AppThread::PostTask(AppThread::BACKGROUND,
                      base::Location{"PlayListWriter::BeginLoad", "library\\play_list_document", __LINE__},
                      [load] { load->Read(); });
}

bool PlayListWriter::IsReading() const {
  if (!load_) return false;
  // Without the worker the next step reads the file itself.
  if (!load_->adopted) return load_->on_worker && !load_->Ready();
  return load_->walked_all && !load_->IndexReady();
}

void PlayListWriter::StopLoad() noexcept {
  if (load_ && load_->adopted) load_->StopIndex();
  load_.reset();
}

void PlayListWriter::SettleLoad() {
  if (load_ && load_->usable && !load_->index_taken) TakeIndex(*load_);
}

void PlayListWriter::TakeIndex(LoadState& load) {
  load.WaitIndex();
  load.index_taken = true;
  if (load.index_failed) {
    // Made here instead; without it no edit could find its element.
    load.memory = PlayListFileMemory();
    try {
      document_index_.Rebuild(RootElement());
    } catch (const std::exception&) {
      document_index_.Clear();
      LOG_ERROR_MSG(L"the play list's index could not be made");
    }
  } else {
    document_index_ = std::move(load.index);
  }
  std::lock_guard<std::mutex> lock(write_state_->file_mutex);
  write_state_->memory = std::move(load.memory);
}

void PlayListWriter::AbandonLoad() noexcept {
  // Nothing the file holds may take the program down; what it held is kept.
  LOG_ERROR_MSG(L"the play list could not be loaded");
  keep_unreadable_file_ = true;
  try {
    // The document stays: its index must come with it.
    SettleLoad();
  } catch (const std::exception&) {
    document_index_.Clear();
  }
  StopLoad();
  try {
    EnsureDocument();
  } catch (const std::exception&) {
  }
}

bool PlayListWriter::LoadSome(IPlayListLoadTarget& target, Clock::time_point until) {
  if (!load_) return true;
  if (filing_) return false;
  base::CheckUiThread();
  // The state stays while this step runs, whatever the target does.
  const std::shared_ptr<LoadState> load = load_;
  if (!load->adopted) {
    // A step that cannot wait reads the file itself only when no worker has it.
    if (until != Clock::time_point::max() && load->on_worker && !load->Ready()) return false;
    load->Wait();
    if (load->failed) {
      AbandonLoad();
      return true;
    }
  }
  const bool at_once = until == Clock::time_point::max();
  bool filed_all = false;
  filing_ = true;
  try {
    if (!load->adopted) AdoptRead(load, target);
    // All at once: the index first, so that room is made for every entry.
    if (at_once && load->usable && !load->index_taken) load->WaitIndex();
    filed_all = FileEntries(*load, target, until);
    filing_ = false;
    if (filed_all && !at_once && load->usable && !load->index_taken && load->index_on_worker &&
        !load->IndexReady()) {
      // The rest of the load is the worker's: the next steps wait on it.
      load->walked_all = true;
      return false;
    }
    if (filed_all) EndLoad(*load, target);
  } catch (const std::exception&) {
    filing_ = false;
    AbandonLoad();
    return true;
  }
  return filed_all;
}

void PlayListWriter::AdoptRead(const std::shared_ptr<LoadState>& shared, IPlayListLoadTarget& target) {
  LoadState& load = *shared;
  load.adopted = true;
  const std::wstring& path = load.path;
  if (load.result.usable) {
    // Moved, not copied: two trees of a big library would double its memory.
    ForgetKeptRemovals();
    document_ = std::move(load.document);
    has_document_ = true;
    document_index_.Clear();
    load.usable = true;
    // Read with loss: the original is kept before the first save replaces it.
    if (!load.result.lossless) keep_unreadable_file_ = true;
  }
  kept_aside_path_.clear();
  if (!load.usable && !load.missing) {
    // Keep what the user had before a fresh document replaces it.
    const PlayListFileLock lock(path);
    kept_aside_path_ = MoveUnreadableFileAside(path);
    if (kept_aside_path_.empty()) keep_unreadable_file_ = true;
  }
  if (!load.usable) return;
  // The index is made on the worker while the first entries are filed and
  // painted; without the worker, by the first edit or the end of the load.
  load.root = RootElement();
  using Common::app_thread::AppThread;
  load.index_on_worker = AppThread::PostTask(
      AppThread::BACKGROUND, base::Location{"PlayListWriter::AdoptRead", "library\\play_list_document", __LINE__},
      [shared] { shared->BuildIndex(); });
  // Entries of the play list are filed without being written back, so the
  // walk reads the live document. Each next element is taken before its
  // entry is filed.
  const pugi::xml_node root = RootElement();
  // The settings and the first folder in one walk: a written file keeps its
  // settings last, and a library without folders has none to find.
  pugi::xml_node settings;
  pugi::xml_node first_folder;
  for (pugi::xml_node child = root.first_child(); child && !(settings && first_folder);
       child = child.next_sibling()) {
    if (!settings && std::wcscmp(child.name(), kSettings) == 0) {
      settings = child;
    } else if (!first_folder && std::wcscmp(child.name(), kFolder) == 0) {
      first_folder = child;
    }
  }
  if (settings) {
    StoredListSettings stored;
    stored.expand_folder = Attr(settings, L"ExpandFolder");
    const std::wstring desc = Attr(settings, L"IsDesc");
    const std::wstring sort = Attr(settings, L"CurrentSortType");
    const std::wstring mode = Attr(settings, L"CurrentPlayType");
    if (!desc.empty()) stored.descending = SettingValue(desc);
    if (!sort.empty()) stored.sort_type = SettingValue(sort);
    if (!mode.empty()) stored.play_mode = SettingValue(mode);
    target.ApplyListSettings(stored);
  }
  load.folder = first_folder;
}

bool PlayListWriter::FileEntries(LoadState& load, IPlayListLoadTarget& target, Clock::time_point until) {
  if (!load.usable) return true;
  // Room for the entries still to come is made once they are counted (with
  // the index), after the first rows: for a million entries it takes a while.
  if (!load.expected && load.counted.load(std::memory_order_acquire)) {
    load.expected = true;
    if (load.video_count > load.videos_walked) target.ExpectEntries(load.video_count - load.videos_walked);
  }
  // The clock is read every few entries: an entry files in microseconds.
  constexpr unsigned kEntriesPerClockRead = 16;
  for (unsigned n = 1;; ++n) {
    if (n % kEntriesPerClockRead == 0 && Clock::now() >= until) return false;
    if (load.in_folders) {
      if (!load.folder) {
        load.in_folders = false;
        load.video = RootElement().child(kVideo);
        continue;
      }
      if (!load.folder_open) {
        load.folder_open = true;
        load.next_folder = load.folder.next_sibling(kFolder);
        load.video = load.folder.child(kVideo);
        target.LoadFolder(Attr(load.folder, L"FolderPath"), Attr(load.folder, L"LastPlayVideo"));
        continue;
      }
      if (!load.video) {
        load.folder = load.next_folder;
        load.folder_open = false;
        continue;
      }
    } else if (!load.video) {
      return true;
    }
    const pugi::xml_node video = load.video;
    load.video = video.next_sibling(kVideo);
    ++load.videos_walked;
    ReadVideoEntry(video, target);
  }
}

void PlayListWriter::EndLoad(LoadState& load, IPlayListLoadTarget& target) {
  if (load.usable && !load.index_taken) TakeIndex(load);
  EnsureDocument();
  if (!load.usable) {
    std::lock_guard<std::mutex> lock(write_state_->file_mutex);
    const PlayListFileLock file_lock(load.path);
    write_state_->memory.Remember(load.path, RootElement());
  }
  load_.reset();
  target.OnPlayListRead();
}

void PlayListWriter::ReadVideoEntry(const pugi::xml_node& element, IPlayListLoadTarget& target) {
  StoredVideoEntry entry;
  entry.path = Attr(element, L"VideoPath");
  entry.has_folder = FlagAttr(element, L"HasFolder");
  entry.folder_path = Attr(element, L"FolderPath");
  entry.played = FlagAttr(element, L"Played");
  entry.position = _wtoi(element.attribute(L"PlayPostion").value());
  entry.video_time = Attr(element, L"VideoTime");
  entry.duration = _wtoi(element.attribute(L"Duration").value());
  target.LoadVideoEntry(entry);
}

bool PlayListWriter::ReadyToWrite() {
  if (!has_document_) {
    // Nothing was loaded: writing now would throw away the file on disk.
    LOG_ERROR_MSG(L"play list not loaded; not written");
    return false;
  }
  const std::wstring& path = play_list_file_;
  if (path.empty()) {
    LOG_ERROR_MSG(L"no play-list file set; not written");
    return false;
  }
  // A web-link adder files its link into the file itself when this instance
  // cannot take the hand-over: take those links in before the file is
  // written over (a link this instance deleted is not in the file as last
  // read or written, so it stays deleted).
  std::vector<std::wstring> filed;
  {
    // In the order the background write takes them, or the two would wait
    // on each other until the file lock gives up.
    std::lock_guard<std::mutex> state_lock(write_state_->file_mutex);
    const PlayListFileLock lock(path);
    filed = write_state_->memory.EntriesFiledSince(path, kRoot);
  }
  for (const std::wstring& link : filed) {
    if (filed_link_intake_) filed_link_intake_(link);
  }
  if (keep_unreadable_file_) {
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        MoveUnreadableFileAside(path).empty()) {
      return false;
    }
    keep_unreadable_file_ = false;
  }
  return true;
}

bool PlayListWriter::WriteNow() {
  base::CheckUiThread();
  // What was read of the file must be remembered before it is written over.
  SettleLoad();
  if (!ReadyToWrite()) return false;
  WriteState& state = *write_state_;
  if (!WriteDocument(document_, play_list_file_, state, generation_)) return false;
  dirty_ = false;
  state.failed = false;
  if (scheduler_) scheduler_->Cancel();
  return true;
}

void PlayListWriter::DoScheduledWrite() {
  base::CheckUiThread();
  SettleLoad();
  if (!dirty_ && !write_state_->failed) return;
  if (!ReadyToWrite()) return;
  // The copy is what is written; the document may change meanwhile.
  auto snapshot = std::make_shared<pugi::xml_document>();
  try {
    snapshot->reset(document_);
  } catch (const std::exception&) {
    WriteNow();
    return;
  }
  std::shared_ptr<WriteState> state = write_state_;
  const std::uint64_t generation = generation_;
  const std::wstring path = play_list_file_;
  ++state->in_flight;
  using Common::app_thread::AppThread;
  const bool posted = AppThread::PostTask(
      AppThread::BACKGROUND, base::Location{"PlayListWriter::DoScheduledWrite", "library\\play_list_document", __LINE__},
      [state, snapshot, generation, path] {
        const bool ok = WriteDocument(*snapshot, path, *state, generation);
        state->failed = !ok;
        --state->in_flight;
      });
  if (!posted) {
    --state->in_flight;
    WriteNow();
    return;
  }
  dirty_ = false;
  if (scheduler_) scheduler_->Cancel();
}

bool PlayListWriter::HasPendingWrite() const noexcept {
  return dirty_ || write_state_->in_flight > 0 || write_state_->failed;
}

void PlayListWriter::SaveListSettings(const PlayListSettings& list_settings) {
  SettleLoad();
  pugi::xml_node root = RootElement();
  if (!root) return;
  pugi::xml_node settings = root.child(kSettings);
  if (!settings) settings = root.append_child(kSettings);
  SetAttr(settings, L"CurrentSortType", std::to_wstring(list_settings.sort_type));
  SetAttr(settings, L"IsDesc", std::to_wstring(list_settings.descending ? 1 : 0));
  SetAttr(settings, L"CurrentPlayType", std::to_wstring(list_settings.play_mode));
  SetAttr(settings, L"ExpandFolder", list_settings.expand_folder);
  DocumentChanged();
}

void PlayListWriter::WriteVideoAttributes(pugi::xml_node element, CVideo* video) {
  SetAttr(element, L"VideoPath", PathText(video));
  SetAttr(element, L"Played", video->Played ? L"1" : L"0");
  SetAttr(element, L"PlayPostion",
          std::to_wstring(static_cast<unsigned long>(static_cast<std::uint32_t>(video->GetPlayPosition()))));
  const std::wstring time = video->GetVideoTime();
  if (!time.empty()) SetAttr(element, L"VideoTime", time);
  SetAttr(element, L"HasFolder", video->GetHasFolder() ? L"1" : L"0");
  SetAttr(element, L"FolderPath", video->FolderPathRef());
  SetAttr(element, L"Duration", std::to_wstring(video->GetDuration()));
}

void PlayListWriter::UpdateVideoElement(pugi::xml_node element, CVideo* video) {
  // The element stays where the index files it unless its path or has-folder
  // text changes with the write (letter case aside).
  const std::wstring key = PlayListIndex::KeyOf(element);
  const bool moves = PathKey(key) != PathKey(VideoKeyText(video));
  if (moves) document_index_.VideoChanging(element);
  WriteVideoAttributes(element, video);
  if (moves) document_index_.VideoChanged(element);
}

pugi::xml_node PlayListWriter::AddVideoElement(pugi::xml_node parent, pugi::xml_node after, bool first,
                                             CVideo* video) {
  pugi::xml_node element = after ? parent.insert_child_after(kVideo, after) : parent.append_child(kVideo);
  WriteVideoAttributes(element, video);
  document_index_.VideoAdded(element, first);
  return element;
}

void PlayListWriter::SaveVideoEntry(CAutoRefPtr<IVideo> entry) {
  if (!entry) return;
  SettleLoad();
  pugi::xml_node root = RootElement();
  if (!root) return;
  CVideo* video = AsVideo(entry.get());
  if (!video->FolderPathRef().empty() && video->GetHasFolder()) {
    // Folder and video elements are found by path, letter case ignored, as
    // the entries themselves are.
    if (pugi::xml_node folder = document_index_.FirstFolder(video->FolderPathRef())) {
      if (pugi::xml_node target = document_index_.FirstVideo(folder, video->PathRef())) {
        UpdateVideoElement(target, video);
      } else {
        AddVideoElement(folder, document_index_.LastVideo(folder), false, video);
      }
    } else {
      // Right after the last folder element: ahead of the loose entries.
      const pugi::xml_node last_folder = document_index_.LastFolder();
      AddVideoElement(root, last_folder, last_folder != nullptr, video);
    }
  } else {
    // Loose entries and links live directly under the top element; an entry
    // already written there is updated in place, never written twice.
    const std::wstring key = VideoKeyText(video);
    std::vector<pugi::xml_node> found = document_index_.VideosWithKey(root, key);
    if (found.empty() && video->GetHasFolder()) {
      found = document_index_.VideosWithKey(root, key + L"_" + video->FolderPathRef());
    }
    if (!found.empty()) {
      UpdateVideoElement(found.front(), video);
    } else {
      AddVideoElement(root, document_index_.LastVideo(root), false, video);
    }
  }
  DocumentChanged();
}

void PlayListWriter::RemoveVideoEntry(const std::wstring& folder_path, IVideo* entry) {
  if (!entry || !has_document_) return;
  SettleLoad();
  pugi::xml_node root = RootElement();
  if (!root) return;
  CVideo* video = AsVideo(entry);
  const std::wstring key = VideoKeyText(video);
  const std::wstring long_key = video->GetHasFolder() ? key + L"_" + video->FolderPathRef() : std::wstring();
  bool changed = false;
  auto remove_matching = [&](const pugi::xml_node& parent) {
    // Elements whose key is the video's pass when the video is loose or the
    // element names its folder; with a folder, the key extended by the folder
    // path is tried as well.
    std::vector<pugi::xml_node> doomed;
    for (const pugi::xml_node& v : document_index_.VideosWithKey(parent, key)) {
      if (!video->GetHasFolder() || PathEqualsIgnoreCase(Attr(v, L"FolderPath"), video->FolderPathRef())) {
        doomed.push_back(v);
      }
    }
    if (video->GetHasFolder()) {
      for (const pugi::xml_node& v : document_index_.VideosWithKey(parent, long_key)) doomed.push_back(v);
    }
    for (pugi::xml_node v : doomed) {
      ElementRemoving(v);
      document_index_.VideoRemoving(v);
      pugi::xml_node(v.parent()).remove_child(v);
      changed = true;
    }
  };
  if (video->GetHasFolder()) {
    for (const pugi::xml_node& f : document_index_.Folders(folder_path)) remove_matching(f);
  } else {
    remove_matching(root);
  }
  if (changed) DocumentChanged();
}

void PlayListWriter::SaveFolderEntry(CVideoFolder* folder) {
  if (!folder) return;
  SettleLoad();
  // Before the play list is loaded there is no document to edit: creating one
  // here would let the next save replace the user's file.
  pugi::xml_node root = RootElement();
  if (!root) return;
  const VideoList videos = folder->Videos();
  const CAutoRefPtr<IVideo> last_played = folder->GetLastPlayVideo();
  if (pugi::xml_node existing = document_index_.FirstFolder(folder->PathRef())) {
    SetAttr(existing, L"FolderPath", folder->PathRef());
    if (last_played) SetAttr(existing, L"LastPlayVideo", last_played->GetPath());
    DocumentChanged();
    return;
  }
  const pugi::xml_node last_folder = document_index_.LastFolder();
  pugi::xml_node element = last_folder ? root.insert_child_after(kFolder, last_folder) : root.append_child(kFolder);
  pugi::xml_node previous;
  for (const auto& video : videos) {
    previous = previous ? element.insert_child_after(kVideo, previous) : element.append_child(kVideo);
    WriteVideoAttributes(previous, AsVideo(video.get()));
  }
  SetAttr(element, L"FolderPath", folder->PathRef());
  if (last_played) SetAttr(element, L"LastPlayVideo", last_played->GetPath());
  document_index_.FolderAdded(element);
  DocumentChanged();
}

void PlayListWriter::RemoveFolderEntry(CVideoFolder* folder) {
  if (!folder) return;
  SettleLoad();
  pugi::xml_node root = RootElement();
  if (!root) return;
  if (pugi::xml_node element = document_index_.FirstFolder(folder->PathRef())) {
    ElementRemoving(element);
    document_index_.FolderRemoving(element);
    root.remove_child(element);
    DocumentChanged();
  }
}
