"""The spoken prompts: asset file name -> the words the girl says.

File names are the game's own (misspellings included); the words are ours, chosen for a young child
where each file plays: praise after a step, a gentle invitation when she has not touched for a while.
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
    # Spa: as a product's panel opens.
    "need shampoo.ogg": "Let's wash my hair with shampoo!",
    "apply the condisner.ogg": "Now some conditioner, please!",
    "apply hairserum.ogg": "A little hair serum, please!",
    # Spa: praise for the step just done, and what comes next.
    "need shower.ogg": "Lovely bubbles! Now the shower!",
    "wash with shower.ogg": "Well done! Now rinse it with the shower!",
    "leave it for some time.ogg": "Let's wait a little while.",
    "wow.ogg": "Wow!",
    "good job.ogg": "Good job!",
    # Styling: a gentle invitation after a while without a touch (it repeats every 11 s).
    "aa aaa.ogg": "La la la! Shall we play?",
    "getting late.ogg": "Let's do my hair together!",
    "hey friend waiting for you.ogg": "Hey friend, I'm ready when you are!",
    "hurry up.ogg": "Come and make my hair pretty!",
    "where are you.ogg": "Where are you? Come and play!",
    # Styling: praise after a finished step.
    "its beautiful.ogg": "It's beautiful!",
    "thank you so much.ogg": "Thank you so much!",
    "be careful it hurts.ogg": "That feels so nice!",
    "its amazing.ogg": "It's amazing!",
    "i loved it.ogg": "I love it!",
    # Styling: inviting the next tool, and the finished style.
    "put the rubberbands.ogg": "Let's put on the rubber bands!",
    "need to put the clips.ogg": "Now let's put in a hair pin!",
    "apply hair spray.ogg": "Now a little hair spray!",
    "awesome hair style.ogg": "What a lovely hair style!",
    "i look so doffrents.ogg": "Wow, I look so pretty!",
}
