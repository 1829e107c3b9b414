/*
 * Remembers the most recently constructed application in an unowned pointer, null until one
 * exists.
 */
#include "easel/application.h"

#include "easel/log.h"

namespace easel {

namespace {

Application* current = nullptr;

}  // namespace

Application* Application::getInstance() {
    return current;
}

Application::Application() {
    if (current) log("Application: a second application replaces the first as the instance");
    current = this;
}

Application::~Application() {
    // Destroying an application that was already replaced must leave its successor registered.
    if (current == this) current = nullptr;
}

int Application::run() {
    return applicationDidFinishLaunching() ? 1 : 0;
}

}  // namespace easel
