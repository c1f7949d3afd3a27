#include "common/fileattributes.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "common/scopeexit.h"

namespace runqlx {

namespace {

// The ACLs travel through libacl, which knows their form and how they meet
// the mode; the other attributes as the bytes they are.
constexpr std::string_view kAccessAcl = "system.posix_acl_access";
constexpr std::string_view kDefaultAcl = "system.posix_acl_default";

bool notHeldHere(int error)
{
    return error == ENOTSUP || error == ENOSYS;
}

// Reads a list or a value whose size is asked first; the size may change in
// between, so that is asked again.
template <class Get> bool readSized(std::string& out, Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        out.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t n = get(out.data(), out.size());
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            return false;
        out.resize(static_cast<std::size_t>(n));
        return true;
    }
}

bool attributeNames(const std::string& path, std::vector<std::string>& names)
{
    std::string list;
    if (!readSized(list, [&](char* to, std::size_t size) { return ::listxattr(path.c_str(), to, size); }))
        return false;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at)
            names.push_back(list.substr(at, stop - at));
        at = stop + 1;
    }
    return true;
}

}  // namespace

bool hasExtendedAcl(const std::string& path)
{
    return ::acl_extended_file(path.c_str()) == 1;
}

int carryAttributes(const std::string& from, int to, std::string& what)
{
    std::vector<std::string> names;
    if (!attributeNames(from, names) && !notHeldHere(errno)) {
        what = "extended attributes";
        return errno;
    }
    for (const std::string& name : names) {
        if (name == kAccessAcl || name == kDefaultAcl)
            continue;
        std::string value;
        if (!readSized(value, [&](char* out, std::size_t size) {
                return ::getxattr(from.c_str(), name.c_str(), out, size);
            })) {
            if (errno == ENODATA)  // removed meanwhile
                continue;
            what = "extended attribute " + name;
            return errno;
        }
        // One that the new file has already, with the same value (a security
        // label the system gives every file of the folder), is left alone.
        std::string already;
        if (readSized(already, [&](char* out, std::size_t size) { return ::fgetxattr(to, name.c_str(), out, size); }) &&
            already == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            what = "extended attribute " + name;
            return errno;
        }
    }

    acl_t acl = ::acl_get_file(from.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) {
        if (notHeldHere(errno))
            return 0;
        what = "access control list";
        return errno;
    }
    const ScopeExit release([acl] { ::acl_free(acl); });
    // A file whose ACL says no more than its mode needs none; the new file
    // gets it all the same when it was given more (by its folder's default
    // ACL), so that it has no entry the old one did not have.
    if (::acl_equiv_mode(acl, nullptr) == 0 && ::acl_extended_fd(to) != 1)
        return 0;
    if (::acl_set_fd(to, acl) != 0) {
        what = "access control list";
        return errno;
    }
    return 0;
}

}  // namespace runqlx
