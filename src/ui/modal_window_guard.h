#pragma once

namespace tarivo {

// The window that the program's modal-window rule applies to (the main window): it runs the
// core's rule before a modal window is shown and after it has closed, and draws the result.
class ModalWindowHost {
 public:
  virtual ~ModalWindowHost() = default;
  virtual void BeforeModalWindow() = 0;
  virtual void AfterModalWindow() = 0;
};

// Holds the rule for the lifetime of one showing of a modal window: every modal form is
// shown inside one. A null host (before the main window exists) does nothing.
class ModalWindowGuard {
 public:
  explicit ModalWindowGuard(ModalWindowHost* host) : host_(host) {
    if (host_)
      host_->BeforeModalWindow();
  }
  ~ModalWindowGuard() {
    if (host_)
      host_->AfterModalWindow();
  }
  ModalWindowGuard(const ModalWindowGuard&) = delete;
  ModalWindowGuard& operator=(const ModalWindowGuard&) = delete;

 private:
  ModalWindowHost* host_;
};

}  // namespace tarivo
