// The page's worker for the game's baked pictures (shell.js starts it): fetches
// each file once and decodes it here, because a decode's last step, which makes
// the bitmap, runs on the thread that asked for it, and on the page's thread
// that is a millisecond or more a picture just as the game starts. The bitmaps
// go to the page without a copy.
"use strict";
const files = {};
const early = {}; // url: the first scene's pictures, decoded whole before they are asked for
const whole = { premultiplyAlpha: "premultiply" };
let dropped = false; // the first scene is whole: nothing more decoded ahead

function fileOf(url) {
  return files[url] || (files[url] = fetch(url).then((r) => {
    if (!r.ok) throw new Error(url + ": " + r.status);
    return r.blob();
  }));
}

// crop: [x, y, w, h] of the file's own size, or null for all of it; options as
// createImageBitmap takes them (the size to scale to, premultiplied).
function cut(source, crop, options) {
  return crop ? createImageBitmap(source, crop[0], crop[1], crop[2], crop[3], options) : createImageBitmap(source, options);
}
function decode(url, crop, options) {
  const made = early[url];
  if (made && !crop && !options.resizeWidth) { // as it is: the bitmap itself
    delete early[url];
    return made;
  }
  // From the whole bitmap decoded ahead, which stays for the picture's other columns; else from the file.
  return made ? made.then((b) => cut(b, crop, options)) : fileOf(url).then((blob) => cut(blob, crop, options));
}

onmessage = (e) => {
  const m = e.data;
  if (m.first !== undefined) {
    fetch("baked/scenes.json").then((r) => (r.ok ? r.json() : {})).then((scenes) => {
      for (const key of dropped ? [] : scenes[m.first] || []) {
        const url = "baked/" + key + ".webp";
        if (early[url]) continue;
        early[url] = fileOf(url).then((blob) => createImageBitmap(blob, whole));
        early[url].catch(() => delete early[url]);
      }
    }, () => {});
  } else if (m.dropEarly) {
    dropped = true;
    for (const url of Object.keys(early)) {
      early[url].then((b) => b.close(), () => {});
      delete early[url];
    }
  } else {
    decode(m.url, m.crop, m.options).then((bitmap) => postMessage({ id: m.id, bitmap }, [bitmap]),
                                          (err) => postMessage({ id: m.id, error: String(err) }));
  }
};
