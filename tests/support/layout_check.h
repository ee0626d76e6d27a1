#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace tarivo::testing {

// A caption as it is drawn: "&&" is one "&", a single "&" marks the mnemonic and is not.
inline QString DrawnText(QString text) {
  text.replace("&&", QChar(0x1));
  text.remove('&');
  text.replace(QChar(0x1), "&");
  return text;
}

// The width a text needs in a font: the widest of its lines.
inline int TextWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The room a control's text needs beside what the style draws around it.
inline int NeededWidth(const QWidget& widget) {
  const QStyle* style = widget.style();
  if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
           TextWidth(check->fontMetrics(), DrawnText(check->text())) + 1;
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) +
           TextWidth(radio->fontMetrics(), DrawnText(radio->text())) + 1;
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The frame and a little air on each side of the text.
    return TextWidth(button->fontMetrics(), DrawnText(button->text())) + icon + 8;
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    const int frame = label->frameWidth() * 2 + label->margin() * 2 + std::max(0, label->indent());
    const QString text = label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())
                             ? QString()
                             : DrawnText(label->text());
    return TextWidth(label->fontMetrics(), text) + frame;
  }
  return 0;
}

inline bool ShowsText(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    return !label->text().isEmpty() && label->pixmap().isNull();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return !button->text().isEmpty();
  return false;
}

inline QString Describe(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    text = button->text();
  return QString("%1 \"%2\"")
      .arg(widget.objectName().isEmpty() ? widget.metaObject()->className() : widget.objectName(),
           text.left(40));
}

// What is clipped or overlaps in a shown window: every label, button, check box and radio
// button that needs more room than it has, whose text needs more lines than fit, or whose
// text runs into a sibling; a window title that the window manager would have to elide.
inline QStringList ClippedTexts(QWidget& window) {
  QStringList found;
  // Window managers draw the title in a bold font, beside an icon and three buttons.
  const QString title = window.windowTitle();
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  const int title_width = QFontMetrics(title_font).horizontalAdvance(title);
  const int title_room = window.width() - 110;
  const bool framed = !(window.windowFlags() & Qt::FramelessWindowHint);
  if (framed && !title.isEmpty() && title_width > title_room)
    found << QString("title \"%1\" needs %2 px, the frame has %3")
                 .arg(title)
                 .arg(title_width)
                 .arg(title_room);
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window) || !ShowsText(*widget) || widget->window() != &window)
      continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    const int room = label ? widget->contentsRect().width() : widget->width();
    if (label && label->wordWrap()) {
      if (label->heightForWidth(room) > label->contentsRect().height())
        found << QString("%1 needs %2 px of height, has %3")
                     .arg(Describe(*widget))
                     .arg(label->heightForWidth(room))
                     .arg(label->contentsRect().height());
    } else if (NeededWidth(*widget) > room) {
      found << QString("%1 needs %2 px, has %3")
                   .arg(Describe(*widget))
                   .arg(NeededWidth(*widget))
                   .arg(room);
    }
    if (label && !label->wordWrap()) {
      const int lines = DrawnText(label->text()).count('\n') + 1;
      const int height = lines * label->fontMetrics().height();
      if (height > label->contentsRect().height())
        found << QString("%1 needs %2 px of height, has %3")
                     .arg(Describe(*widget))
                     .arg(height)
                     .arg(label->contentsRect().height());
    }
    // Where the parent places its children by hand, the text must not reach into another.
    QWidget* parent = widget->parentWidget();
    if (!parent || parent->layout())
      continue;
    const int needed = label && label->wordWrap() ? widget->width()
                                                  : std::max(widget->width(), NeededWidth(*widget));
    const QRect drawn(widget->geometry().topLeft(), QSize(needed, widget->height()));
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const bool shows_text = qobject_cast<const QLabel*>(sibling) != nullptr ||
                              qobject_cast<const QAbstractButton*>(sibling) != nullptr;
      if (sibling == widget || !sibling->isVisibleTo(&window) || !shows_text)
        continue;
      // A text that needs more room than its widget's width runs over the widget beside.
      if (needed > widget->width() && drawn.intersects(sibling->geometry()))
        found << QString("%1 runs into %2").arg(Describe(*widget), Describe(*sibling));
    }
  }
  // A field shows its whole text: its frame and inner margins beside the text.
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    if (!field->isVisibleTo(&window) || field->text().isEmpty() ||
        field->echoMode() != QLineEdit::Normal || field->window() != &window)
      continue;
    const int needed = field->fontMetrics().horizontalAdvance(field->displayText()) + 8;
    if (needed > field->width())
      found << QString("%1 \"%2\" needs %3 px, has %4")
                   .arg(field->objectName(), field->text())
                   .arg(needed)
                   .arg(field->width());
  }
  for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
    if (area->property("mayScroll").toBool() || !area->isVisibleTo(&window))
      continue;
    if (area->verticalScrollBar()->maximum() > 0 &&
        area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        area->inherits("QPlainTextEdit"))
      found << QString("%1 hides lines behind its scroll bar").arg(area->objectName());
  }
  return found;
}

}  // namespace tarivo::testing
