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
function decode(url, crop, options) {
  const made = early[url];
  if (made && !crop && !options.resizeWidth) { // as it is: the bitmap itself
    delete early[url];
    return made;
  }
  if (made) {
    // Cut and scaled from the whole bitmap, which stays for the picture's other columns.
    return made.then((b) => (crop ? createImageBitmap(b, crop[0], crop[1], crop[2], crop[3], options)
                                  : createImageBitmap(b, options)));
  }
  return fileOf(url).then((blob) => (crop ? createImageBitmap(blob, crop[0], crop[1], crop[2], crop[3], options)
                                          : createImageBitmap(blob, options)));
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
