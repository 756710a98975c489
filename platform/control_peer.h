#pragma once
// What a desktop that shows real windows keeps beside a form or a control: its widget. The
// form or control owns its peer, so the widget goes when the control goes; a desktop that
// shows nothing gives none.

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
};
