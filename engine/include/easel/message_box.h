#pragma once
// MessageBox: the game's alert boxes. There is no dialog on any host: each box is logged and
// recorded so that tests and automation can see it.

#include <mutex>
#include <string>
#include <vector>

namespace easel {

/// One box that was shown.
struct MessageBoxRecord {
    std::string title;
    std::string text;
    bool operator==(const MessageBoxRecord&) const = default;
};

class MessageBox {
  public:
    static MessageBox& instance();
    /// Shows (logs and records) a box.
    void show(const std::string& text, const std::string& title);
    /// Every box shown since the last call, oldest first, and forgets them.
    std::vector<MessageBoxRecord> takeRecorded();

  private:
    MessageBox() = default;
    std::mutex mutex_;
    std::vector<MessageBoxRecord> shown_;
};

/// Shows a box with `text` under `title` (null texts count as empty).
void messageBox(const char* text, const char* title);

}  // namespace easel
