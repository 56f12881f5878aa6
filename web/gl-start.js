// Starts the browser's GL off the page's thread (index.html's warmUpGl), then ends.
'use strict';
const gl = new OffscreenCanvas(1, 1).getContext('webgl');
const lose = gl && gl.getExtension('WEBGL_lose_context');
if (lose) {
  lose.loseContext();
}
close();
