#pragma once
// Notes the texts of the message boxes shown while it is installed,
// answering each as a person closing it would.
#include <memory>
#include <string>

#include "platform/ui/message_box.h"

namespace lunesk {

class ShownMessages {
 public:
  ShownMessages() : previous_(SetMessagePresenter(std::make_unique<Noting>(&text_))) {}
  ~ShownMessages() { SetMessagePresenter(std::move(previous_)); }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;
  // All texts so far, one after the other.
  const std::string& Text() const { return text_; }

 private:
  class Noting : public MessagePresenter {
   public:
    explicit Noting(std::string* text) : text_(text) {}
    void Present(MessageKind, const std::string&, const std::string& text) override { *text_ += text; }

   private:
    std::string* text_;
  };
  std::string text_;
  std::unique_ptr<MessagePresenter> previous_;
};

}  // namespace lunesk
