#pragma once
// Text between Java and the engine. Java hands out modified UTF-8 and wants it back; the engine's
// texts are plain UTF-8 that may hold anything (log lines, store values), so texts going to Java are
// built from UTF-16 instead of trusting NewStringUTF with them.

#include <jni.h>

#include <string>
#include <vector>

namespace curlwick::jni {

/// The characters of `text` (modified UTF-8, as JNI gives them); "" for a null string.
std::string fromJava(JNIEnv* env, jstring text);

/// A new Java string with `text`; bytes that are not UTF-8 become U+FFFD. Null only if the VM is out
/// of memory (its exception is cleared).
jstring toJava(JNIEnv* env, const std::string& text);

/// `lines` joined by '\n' (no trailing one), as one Java string.
jstring linesToJava(JNIEnv* env, const std::vector<std::string>& lines);

/// UTF-8 as UTF-16 code units; each byte of a broken sequence becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

}  // namespace curlwick::jni
