// A photo kept on the company's file server (a customer's, an accident's): its web address on the
// file-server host and the local copy a download lands in. Every photo of the suite goes through
// these two, so that the address rule and the cache-path check live once.
#pragma once

#include <QString>

// The photo's place on the file-server host: host and stored path joined, every "\www" (exact case)
// removed, the backslashes of the server path as slashes; no scheme in front.
QString PhotoWebPath(const QString& host, const QString& imgPath);
// Its address: "http://" and PhotoWebPath.
QString PhotoAddress(const QString& host, const QString& imgPath);
// Where the loader keeps a downloaded photo: the stored path's file name inside `folder`; empty
// when RemoteName.h refuses that name (no name, ".", "..", a control character).
QString PhotoCachePath(const QString& folder, const QString& imgPath);
