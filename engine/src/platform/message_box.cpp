/*
 * Logs each message and keeps it in a mutex-guarded list until takeRecorded empties it; no window
 * is opened here. messageBox accepts null pointers and treats them as empty text.
 */
#include "easel/message_box.h"

#include <utility>

#include "easel/log.h"

namespace easel {

MessageBox& MessageBox::instance() {
    static MessageBox box;
    return box;
}

void MessageBox::show(const std::string& text, const std::string& title) {
    log("MessageBox: [%s] %s", title.c_str(), text.c_str());
    std::lock_guard lock(mutex_);
    shown_.push_back({title, text});
}

std::vector<MessageBoxRecord> MessageBox::takeRecorded() {
    std::lock_guard lock(mutex_);
    return std::exchange(shown_, {});
}

void messageBox(const char* text, const char* title) {
    MessageBox::instance().show(text ? text : "", title ? title : "");
}

}  // namespace easel
