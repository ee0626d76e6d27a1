#pragma once

#include <QEventLoop>
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <optional>
#include <thread>
#include <utility>

namespace tarivo {

// How long work may take before it shows a sign of itself.
inline constexpr int kProgressAfterMs = 200;

// Runs `work` on a thread of its own and returns its result; the windows keep being drawn
// meanwhile, and work that takes longer than kProgressAfterMs shows a busy dialog with
// `text` over `parent`. `work` must touch nothing the windows change: the user's input is
// held off by the dialog only once it shows, so the caller keeps its own state until the
// result is back.
template <typename Work>
auto WorkWithProgress(QWidget* parent, const QString& text, Work work) {
  using Result = decltype(work());
  std::optional<Result> result;
  QEventLoop loop;
  QProgressDialog progress(text, QString(), 0, 0, parent);
  progress.setObjectName("DlgFortschritt");
  progress.setWindowTitle(parent ? parent->windowTitle() : QString());
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setCancelButton(nullptr);
  progress.setMinimumDuration(kProgressAfterMs);
  std::thread worker([&] {
    result.emplace(work());
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  return std::move(*result);
}

}  // namespace tarivo
