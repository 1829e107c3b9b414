"""The spoken prompts: asset file name -> the words the girl says.

File names are the game's own (misspellings included); the text is what the name means.
"""

# A bright, young-sounding voice: espeak-ng's female variant 4, pitched high and a bit slow.
VOICE = "en-us+f4"
PITCH = 88
SPEED = 150

LINES = {
    # Countdown overlay.
    "Three_3.ogg": "Three!",
    "Two_2.ogg": "Two!",
    "One_1.ogg": "One!",
    "Go.ogg": "Go!",
    # Home screen title.
    "curlwick.ogg": "Curl wick!",
    # Spa prompts.
    "need shampoo.ogg": "I need shampoo!",
    "apply the condisner.ogg": "Apply the conditioner!",
    "apply hairserum.ogg": "Apply hair serum!",
    "need shower.ogg": "Now I need a shower!",
    "wash with shower.ogg": "Wash it with the shower!",
    "leave it for some time.ogg": "Leave it for some time.",
    "wow.ogg": "Wow!",
    "good job.ogg": "Good job!",
    # Styling: idle prompts.
    "aa aaa.ogg": "Aah, aaah!",
    "getting late.ogg": "It's getting late!",
    "hey friend waiting for you.ogg": "Hey friend, I am waiting for you!",
    "hurry up.ogg": "Hurry up!",
    "where are you.ogg": "Where are you?",
    # Styling: cheers after steps.
    "its beautiful.ogg": "It's beautiful!",
    "thank you so much.ogg": "Thank you so much!",
    "be careful it hurts.ogg": "Be careful, it hurts!",
    "its amazing.ogg": "It's amazing!",
    "i loved it.ogg": "I loved it!",
    # Styling: tool invitations and the finished style.
    "put the rubberbands.ogg": "Put the rubber bands on!",
    "need to put the clips.ogg": "I need to put the clips!",
    "apply hair spray.ogg": "Apply hair spray!",
    "awesome hair style.ogg": "Awesome hair style!",
    "i look so doffrents.ogg": "I look so different!",
}
