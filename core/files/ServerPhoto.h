// A file kept on the company's file server (a customer's or an accident's photo, a model's
// picture, a board's attachment): its web address, the local copy a preview lands in, and the
// opening of the file that the user asks for. Every such file of the suite goes through these, so
// that the address rule, the cache-path check and the message of a file that cannot be opened live
// once.
#pragma once

#include <QString>

// Where the file server's folder is read on the web: FTPWEBURL of the installation when its host is
// `ftpHost` (a server that serves its folder on a port of its own, as the demo's), else `ftpHost`.
QString FileServerWebBase(const QString& ftpHost);
// The photo's place on the file-server host: FileServerWebBase(host) and the stored path joined,
// every "\www" (exact case) removed, the backslashes of the server path as slashes; no scheme in
// front unless the web base has one.
QString PhotoWebPath(const QString& host, const QString& imgPath);
// Its address: PhotoWebPath with "http://" in front unless it has a scheme.
QString PhotoAddress(const QString& host, const QString& imgPath);
// Where the loader keeps a downloaded photo: the stored path's file name inside `folder`; empty
// when RemoteName.h refuses that name (no name, ".", "..", a control character).
QString PhotoCachePath(const QString& folder, const QString& imgPath);

// Opens the file at `address` in the browser once the server answers for it there. When it does not,
// or the desktop has no browser, one message says so, why, and names the address, and nothing
// opens; false then.
bool OpenServerFile(const QString& address);
