#pragma once
// Answers the program's message boxes in tests and remembers what they said.
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"

namespace lunesk {

struct ShownMessage {
  MessageKind kind;
  std::string caption;
  std::string text;
};

class MessageRecorder {
 public:
  MessageRecorder() { previous_ = SetMessagePresenter(std::make_unique<Presenter>(this)); }
  ~MessageRecorder() { SetMessagePresenter(std::move(previous_)); }

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : messages_) texts.push_back(m.text);
    return texts;
  }
  // Runs while a box is "open", inside its modal loop; e.g. to check state.
  std::function<void(const ShownMessage&)> while_shown;
  // The answer to every question box from now on.
  bool answer_yes = false;

 private:
  class Presenter : public MessagePresenter {
   public:
    explicit Presenter(MessageRecorder* owner) : owner_(owner) {}
    void Present(MessageKind kind, const std::string& caption, const std::string& text) override {
      owner_->messages_.push_back({kind, caption, text});
      QCoreApplication::processEvents();  // a modal box keeps the loop turning
      if (owner_->while_shown) owner_->while_shown(owner_->messages_.back());
    }
    bool Ask(const std::string& caption, const std::string& text) override {
      Present(MessageKind::Question, caption, text);
      return owner_->answer_yes;
    }

   private:
    MessageRecorder* owner_;
  };

  std::vector<ShownMessage> messages_;
  std::unique_ptr<MessagePresenter> previous_;
};

}  // namespace lunesk
