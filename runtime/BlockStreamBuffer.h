#pragma once
#include <cstddef>
#include <streambuf>
#include <vector>

namespace crt {

// A stream buffer that hands what is written on in blocks of a fixed size. Once a block is
// refused the stream fails, and nothing more is handed on.
class BlockStreamBuffer : public std::streambuf {
 public:
  explicit BlockStreamBuffer(std::size_t blockSize) : buffer_(blockSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  bool failed() const { return failed_; }

 protected:
  // Hands one block on; false when it was not taken whole.
  virtual bool writeBlock(const char* data, std::size_t size) = 0;

  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    if (failed_ || (size > 0 && !writeBlock(pbase(), size))) {
      failed_ = true;
      return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  std::vector<char> buffer_;
  bool failed_ = false;
};

}  // namespace crt
