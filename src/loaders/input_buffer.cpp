#include "loaders/input_buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "loaders/content_format.h"

namespace {

// Bytes unpacked or read per refill of the window, and gzip bytes read per call.
constexpr std::size_t window_step = std::size_t{256} << 10;
constexpr std::size_t raw_step = std::size_t{64} << 10;

// What read() gives, retried when a signal interrupts it; 0 at the end and on an error
// (a directory, say), which the readers then see as the end of the text.
std::size_t read_some(int fd, void* into, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(fd, into, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

}  // namespace

input_buffer::input_buffer(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  // The gzip magic is two bytes; a pipe may hand them out one at a time.
  raw_.resize(raw_step);
  std::size_t got = 0;
  while (got < 2) {
    const std::size_t more = read_some(fd_, raw_.data() + got, raw_.size() - got);
    if (more == 0) break;
    got += more;
  }
  const std::string_view first(reinterpret_cast<const char*>(raw_.data()), got);
  gzip_ = sniff_format(first) == content_format::gzip;
  if (!gzip_) {
    window_.assign(first.begin(), first.end());
    raw_.clear();
    raw_.shrink_to_fit();
    setg(window_.data(), window_.data(), window_.data() + window_.size());
    return;
  }
  zip_ready_ = inflateInit2(&zip_, 16 + MAX_WBITS) == Z_OK;  // 16: gzip wrapping only
  damaged_ = !zip_ready_;
  zip_.next_in = raw_.data();
  zip_.avail_in = static_cast<uInt>(got);
}

input_buffer::~input_buffer() {
  if (zip_ready_) inflateEnd(&zip_);
  if (fd_ >= 0) ::close(fd_);
}

bool input_buffer::read_raw() {
  const std::size_t got = read_some(fd_, raw_.data(), raw_.size());
  zip_.next_in = raw_.data();
  zip_.avail_in = static_cast<uInt>(got);
  return got > 0;
}

bool input_buffer::inflate_more() {
  if (!zip_ready_ || damaged_ || raw_ended_) return false;
  const std::size_t kept = window_.size();
  window_.resize(kept + window_step);
  zip_.next_out = reinterpret_cast<Bytef*>(window_.data() + kept);
  zip_.avail_out = static_cast<uInt>(window_step);
  while (zip_.avail_out > 0) {
    if (zip_.avail_in == 0 && !read_raw()) {
      // The end of the file: clean after a whole member, else the data was cut short.
      damaged_ = !member_ended_;
      raw_ended_ = true;
      break;
    }
    if (member_ended_) {
      // Another member follows (concatenated files); bytes that begin none, such as the
      // zeros an archiver pads with, end the data and are ignored.
      if (zip_.next_in[0] != 0x1f) {
        raw_ended_ = true;
        break;
      }
      inflateReset(&zip_);
      member_ended_ = false;
    }
    const int status = inflate(&zip_, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      member_ended_ = true;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      damaged_ = true;
      break;
    }
  }
  window_.resize(window_.size() - zip_.avail_out);
  return window_.size() > kept;
}

bool input_buffer::read_more() {
  if (gzip_) return inflate_more();
  const std::size_t kept = window_.size();
  window_.resize(kept + window_step);
  window_.resize(kept + read_some(fd_, window_.data() + kept, window_step));
  return window_.size() > kept;
}

std::string_view input_buffer::head(std::size_t count) {
  const auto at = static_cast<std::size_t>(gptr() - eback());
  while (window_.size() < count && read_more()) {
  }
  setg(window_.data(), window_.data() + at, window_.data() + window_.size());
  return std::string_view(window_.data(), std::min(count, window_.size()));
}

void input_buffer::restart_window(std::uint64_t offset) {
  window_.clear();
  window_start_ = offset;
  setg(window_.data(), window_.data(), window_.data());
}

bool input_buffer::rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
  raw_ended_ = false;
  if (gzip_) {
    // Damage found once stays: what is read again stops where the data broke.
    member_ended_ = false;
    if (zip_ready_) inflateReset(&zip_);
    zip_.avail_in = 0;
  }
  restart_window(0);
  return true;
}

input_buffer::int_type input_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  restart_window(window_end());
  if (!read_more()) return traits_type::eof();
  setg(window_.data(), window_.data(), window_.data() + window_.size());
  return traits_type::to_int_type(*gptr());
}

input_buffer::pos_type input_buffer::seekoff(off_type offset, std::ios_base::seekdir way,
                                             std::ios_base::openmode which) {
  const auto current =
      static_cast<off_type>(window_start_) + static_cast<off_type>(gptr() - eback());
  if (way == std::ios_base::cur && offset == 0) return pos_type(current);  // tellg
  if (way == std::ios_base::cur) return seekpos(pos_type(current + offset), which);
  if (way == std::ios_base::beg) return seekpos(pos_type(offset), which);
  return pos_type(off_type(-1));  // from the end: no reader needs it
}

input_buffer::pos_type input_buffer::seekpos(pos_type position, std::ios_base::openmode which) {
  const pos_type failed(off_type(-1));
  const off_type wanted = position;
  if (fd_ < 0 || wanted < 0 || (which & std::ios_base::in) == 0) return failed;
  const auto target = static_cast<std::uint64_t>(wanted);
  if (target >= window_start_ && target <= window_end()) {
    setg(window_.data(), window_.data() + (target - window_start_),
         window_.data() + window_.size());
    return position;
  }
  if (!gzip_) {
    if (::lseek(fd_, wanted, SEEK_SET) != wanted) return failed;
    restart_window(target);
    return position;
  }
  if (target < window_start_ && !rewind()) return failed;
  // Unpacks on, dropping each window, until the target lies in one.
  while (target > window_end()) {
    restart_window(window_end());
    if (!read_more()) return failed;
  }
  setg(window_.data(), window_.data() + (target - window_start_), window_.data() + window_.size());
  return position;
}
