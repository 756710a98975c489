#pragma once
// What a start hears when it knocks at the door of the client already running.

enum class KnockAnswer {
  kaAnswered,  // the running client brings its window back
  kaNobody,    // no client holds the door (any more)
  kaSilent,    // a client holds the door but does not answer
};
