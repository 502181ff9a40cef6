/*
 * Sends key clicks to widgets through Qt Test. Type looks up the focused widget while Press is
 * given one; both settle the key's text in TextOf, where a given text, even an empty one, wins
 * over the ASCII lookup.
 */
#include "tests/support/key_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace lunesk {

namespace {

QString TextOf(int key, const std::optional<QString>& text) {
  if (text) return *text;
  const char ascii = QTest::keyToAscii(static_cast<Qt::Key>(key));
  return ascii ? QString(QChar::fromLatin1(ascii)) : QString();
}

void Click(QWidget* widget, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key), text, mods);
}

}  // namespace

void Type(int key, Qt::KeyboardModifiers mods, const std::optional<QString>& text) {
  // Looked up afresh for each key, so TypeCharacters follows a focus that moves between two
  // characters.
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    ADD_FAILURE() << "no widget holds the focus";
    return;
  }
  Click(focus, key, mods, TextOf(key, text));
}

void Press(QWidget* widget, int key, Qt::KeyboardModifiers mods, const std::optional<QString>& text) {
  EXPECT_EQ(widget, QApplication::focusWidget()) << "a key sent past the focus";
  Click(widget, key, mods, TextOf(key, text));
}

void TypeCharacters(const QString& text) {
  // The text is given, so no character is looked up for Qt::Key_unknown.
  for (const QChar c : text) Type(Qt::Key_unknown, Qt::NoModifier, QString(c));
}

}  // namespace lunesk
